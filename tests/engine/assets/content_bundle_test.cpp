/*
 * Writes small zip archives to disk, opens them as a ContentBundle and checks what its loads
 * return: the stored bytes, or an error for an entry that is absent, too large or damaged. Refusal
 * comes at two stages. An unreadable archive or one with too many entries fails in open(), while a
 * bad entry fails when it is loaded, from a bundle that did open. Damaged archives are made by
 * writing a good one, changing its bytes and writing the result under another name.
 */
#include "tests/engine/assets/zip_fixture.h"

#include "engine/assets/content_bundle.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wb {
namespace {

using test::bytes_of;
using test::png_bytes;
using test::ZipCompression;
using test::ZipEntry;

class ContentBundleTest : public ::testing::Test {
protected:
  test::ZipFixture m_zips;

  // The bundle that file opens to; a test failure when it does not open.
  static ContentBundle opened(const std::filesystem::path& file, BundleLimits limits = BundleLimits{}) {
    Result<ContentBundle> bundle = ContentBundle::open(file, limits);
    if (bundle) return bundle.take();
    // ADD_FAILURE records the failure and carries on; a fatal ASSERT cannot be used in a function
    // that returns a value. The caller then gets an invalid bundle, which is why tests check
    // is_valid() before going on.
    ADD_FAILURE() << bundle.error().text();
    return ContentBundle();
  }
};

TEST_F(ContentBundleTest, YieldsItsAssetsByExactName) {
  const std::vector<ZipEntry> entries = {
      {"Apple.png", png_bytes(320, 240)},   {"Apple", bytes_of("OggS spoken apple")},
      {"Toys_Ball.png", png_bytes(1, 2)},   {"folder/Ice Cream", bytes_of("nested and spaced")},
      {"Großes Ü", bytes_of("utf-8 name")},
  };
  // Both rounds use the same file name. The first bundle is destroyed at the end of the loop body,
  // before the archive is written again.
  for (auto compression : {ZipCompression::Store, ZipCompression::Deflate}) {
    auto bundle = opened(m_zips.write_zip("bundle.zip", entries, compression));
    ASSERT_TRUE(bundle.is_valid());
    EXPECT_EQ(bundle.entry_count(), entries.size());
    for (const auto& entry : entries) {
      auto bytes = bundle.load_bytes(entry.name);
      ASSERT_TRUE(bytes.ok()) << bytes.error().text();
      EXPECT_EQ(bytes.value(), entry.bytes) << entry.name;
    }
  }
}

TEST_F(ContentBundleTest, AbsentNamesYieldNothing) {
  auto file = m_zips.write_zip("bundle.zip", {{"Apple", bytes_of("a")}, {"dir/Pear", bytes_of("p")}});
  auto bundle = opened(file);
  ASSERT_TRUE(bundle.is_valid());
  using namespace std::string_view_literals;
  // Each name just misses a stored one: by letter case, an added extension, a left-out folder,
  // having no characters, an embedded null or a trailing space. The sv suffix keeps the full
  // length; as a plain C string, "Apple\0.png" would end at the null and match the real entry
  // "Apple".
  for (auto name : {"apple"sv, "Apple.png"sv, "Pear"sv, ""sv, "Apple\0.png"sv, "Apple "sv}) {
    EXPECT_FALSE(bundle.load_bytes(name).ok()) << name;
  }
  // text() puts the file in front of the reason, while the message field holds the reason alone.
  EXPECT_EQ(bundle.load_bytes("Pear").error().text(), file.string() + ": no asset 'Pear'");
}

TEST_F(ContentBundleTest, LoadsPicturesWithTheirSizeAndSoundsByName) {
  auto bundle = opened(m_zips.write_zip(
      "bundle.zip",
      {{"Cat.png", png_bytes(512, 384)}, {"Cat", bytes_of("OggS spoken cat")}, {"Fake.png", bytes_of("GIF89a")}}));
  auto picture = bundle.load_picture("Cat.png");
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture.value().is_valid());
  EXPECT_EQ(picture.value().name(), "Cat.png");
  EXPECT_EQ(picture.value().width(), 512);
  EXPECT_EQ(picture.value().height(), 384);
  EXPECT_EQ(picture.value().bytes(), png_bytes(512, 384));

  auto sound = bundle.load_sound("Cat");
  ASSERT_TRUE(sound.ok());
  EXPECT_EQ(sound.value().name(), "Cat");
  EXPECT_EQ(sound.value().bytes(), bytes_of("OggS spoken cat"));
  // Loading a sound does not prove that it can be played: these bytes are no real Ogg stream, yet
  // the load succeeds and the length is 0.
  EXPECT_EQ(sound.value().length_seconds(), 0.0f);

  // This entry exists but lacks the PNG signature, so the extension in its name does not make it a
  // picture.
  EXPECT_EQ(bundle.load_picture("Fake.png").error().message, "asset 'Fake.png' is not a usable PNG picture");
  EXPECT_FALSE(bundle.load_picture("Dog.png").ok());
  EXPECT_FALSE(bundle.load_sound("Dog").ok());
  EXPECT_FALSE(Picture().is_valid());
  EXPECT_FALSE(SoundClip().is_valid());
}

TEST(Picture, ReadsOnlySaneHeaders) {
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    bool valid;
  };
  auto damaged_chunk = png_bytes(4, 4);
  auto cut_short = png_bytes(4, 3, 0);
  // These are the bytes of the "good" case less the last one, so the pair shows that a header
  // short by a single byte is refused.
  cut_short.pop_back();
  // Eight signature bytes and a four-byte length come first, so offset 12 is the first letter of
  // the chunk type: IHDR becomes XHDR.
  damaged_chunk[12] = 'X';
  // The limit applies to each side and includes 4096: a 4097 x 1 picture is refused although it
  // has few pixels. The height 0x80000000 would turn negative in a signed 32-bit integer, where a
  // check against the upper limit alone would let it through.
  std::vector<Case> cases = {
      {"good", png_bytes(4, 3, 0), true},
      {"cut short", cut_short, false},
      {"zero width", png_bytes(0, 3), false},
      {"too high", png_bytes(4, 0x80000000u), false},
      {"as large as allowed", png_bytes(4096, 4096), true},
      {"wider than allowed", png_bytes(4097, 1), false},
      {"higher than allowed", png_bytes(1, 4097), false},
      {"20,000 pixels square", png_bytes(20'000, 20'000), false},
      {"first chunk not IHDR", damaged_chunk, false},
      {"not a PNG", bytes_of("\xff\xd8\xff\xe0 JFIF header bytes...."), false},
  };
  for (auto& c : cases) EXPECT_EQ(Picture::from_png("x", c.bytes).has_value(), c.valid) << c.label;
}

// A small file that decodes to gigabytes: the bundle refuses it from its header, so that the card
// shows without it, as without a missing entry. (A sound is judged only by decoding it, which
// stops at a limit, whatever its headers say.)
TEST_F(ContentBundleTest, RefusesPicturesThatWouldDecodeToSomethingHuge) {
  auto bundle = opened(m_zips.write_zip("bundle.zip", {{"Huge.png", png_bytes(20'000, 20'000)}}));
  // The capture has to exist before the load, since the warning is logged during it. Only the log
  // gives the dimensions; the returned error is the same as for any unusable picture.
  LogCapture log;
  auto picture = bundle.load_picture("Huge.png");
  ASSERT_FALSE(picture.ok());
  EXPECT_EQ(picture.error().message, "asset 'Huge.png' is not a usable PNG picture");
  EXPECT_TRUE(log.contains("picture 'Huge.png' refused: 20000 x 20000 pixels", LogLevel::Warning));
}

TEST_F(ContentBundleTest, RefusesAnEntryOverTheSizeLimit) {
  std::vector<std::uint8_t> big(4096, 0);
  std::vector<std::uint8_t> small(1024, 7);
  auto file = m_zips.write_zip("bundle.zip", {{"big", big}, {"small", small}});
  // The limit equals the size of "small", so the two entries test both sides of it. An oversized
  // entry does not stop the archive from opening; it is refused when asked for.
  auto bundle = opened(file, {.max_entries = 10, .max_entry_bytes = 1024});
  ASSERT_TRUE(bundle.is_valid());
  auto big_bytes = bundle.load_bytes("big");
  ASSERT_FALSE(big_bytes.ok()) << "4096 zeros deflate to a few bytes; the size counts";
  EXPECT_NE(big_bytes.error().message.find("asset 'big' refused: 4096 bytes"), std::string::npos)
      << big_bytes.error().message;
  auto small_bytes = bundle.load_bytes("small");
  ASSERT_TRUE(small_bytes.ok()) << "an entry exactly at the limit loads";
  EXPECT_EQ(small_bytes.value(), small);
}

TEST_F(ContentBundleTest, RefusesAnArchiveWithTooManyEntries) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({"asset" + std::to_string(i), bytes_of("x")});
  auto file = m_zips.write_zip("bundle.zip", entries);
  // Five entries against a limit of 4 fail in open() itself, before any entry is loaded; a limit
  // of 5 admits the same file.
  auto refused = ContentBundle::open(file, {.max_entries = 4});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().text(), file.string() + ": refused: 5 entries (at most 4 allowed)");
  EXPECT_TRUE(opened(file, {.max_entries = 5}).is_valid());
}

// Patches a little-endian 32-bit field in every header (local and central) of the archive.
void patch_sizes(std::vector<std::uint8_t>& zip, std::uint32_t new_size) {
  // Writes the lowest byte first: 100 becomes 64 00 00 00 in hexadecimal.
  auto put = [&](size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(new_size >> (8 * i));
  };
  // Looks for signatures at every offset instead of following the headers, so the entry data must
  // not contain either signature. The 46 bytes are the fixed part of a central directory header,
  // which keeps both writes inside the buffer; a local header always has such a header after it,
  // so the bound skips none.
  for (size_t at = 0; at + 46 <= zip.size(); ++at) {
    if (std::memcmp(&zip[at], "PK\x03\x04", 4) == 0)
      put(at + 22); // local header: uncompressed size
    else if (std::memcmp(&zip[at], "PK\x01\x02", 4) == 0)
      put(at + 24); // central directory: uncompressed size
  }
}

TEST_F(ContentBundleTest, AnEntryThatInflatesBeyondItsDeclaredSizeIsRefused) {
  std::vector<std::uint8_t> real(200'000, 'z');
  auto honest = m_zips.read_file(m_zips.write_zip("honest.zip", {{"bomb", real}}));
  // Both copies of the size have to change. If only one did, the load could fail because the
  // headers disagree, and the test would not show that the 200,000 bytes really produced are held
  // against the declared 100.
  patch_sizes(honest, 100);
  auto bundle = opened(m_zips.write_file("lying.zip", honest));
  ASSERT_TRUE(bundle.is_valid()) << "headers agree with each other; only the data betrays the lie";
  auto bomb = bundle.load_bytes("bomb");
  ASSERT_FALSE(bomb.ok());
  EXPECT_NE(bomb.error().message.find("asset 'bomb' refused"), std::string::npos) << bomb.error().message;
}

TEST_F(ContentBundleTest, UnopenableFilesAreInvalidAndYieldNothing) {
  auto good = m_zips.read_file(m_zips.write_zip("good.zip", {{"Apple", bytes_of("apple sound bytes")}}));
  // A zip ends with a directory record of at least 22 bytes, so losing 10 leaves that record
  // incomplete and the entries cannot be located.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 10);
  std::vector<std::filesystem::path> files = {
      m_zips.directory() / "missing.zip",
      m_zips.write_file("garbage.zip", bytes_of("this is not a zip archive at all")),
      m_zips.write_file("empty.zip", {}),
      m_zips.write_file("truncated.zip", truncated),
      m_zips.directory(),
  };
  // All five cases give the same kind of error: the message starts with a fixed prefix, and the
  // path is kept apart in the file field.
  for (const auto& file : files) {
    auto bundle = ContentBundle::open(file);
    ASSERT_FALSE(bundle.ok()) << file;
    EXPECT_TRUE(bundle.error().message.starts_with("cannot open: ")) << bundle.error().message;
    EXPECT_EQ(bundle.error().file, file.string());
  }
  // What an owner keeps in place of a bundle that did not open.
  EXPECT_FALSE(ContentBundle().is_valid());
  // Loads on a bundle that never opened return an error, so an owner can ask it as it would any
  // other.
  EXPECT_FALSE(ContentBundle().load_bytes("Apple").ok());
  EXPECT_FALSE(ContentBundle().load_picture("Apple.png").ok());
  EXPECT_FALSE(ContentBundle().load_sound("Apple").ok());
}

TEST_F(ContentBundleTest, DamagedEntryDataYieldsNothing) {
  std::vector<std::uint8_t> payload(5000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  // Stored without compression, the payload lies in the file byte for byte, so the position to
  // damage can be worked out. In deflated data a flipped byte might break the decompression before
  // any checksum is compared.
  auto zip = m_zips.read_file(m_zips.write_zip("stored.zip", {{"data", payload}}, ZipCompression::Store));
  // Flip a byte inside the stored data (just after the 30-byte local header and the 4-byte name).
  zip[30 + 4 + 100] ^= 0xff;
  auto bundle = opened(m_zips.write_file("damaged.zip", zip));
  ASSERT_TRUE(bundle.is_valid());
  EXPECT_FALSE(bundle.load_bytes("data").ok()) << "the checksum no longer matches";
}

} // namespace
} // namespace wb
