/*
 * Runs the preference store on a real directory and checks what reaches the disk, what comes back
 * and what happens to files it can't use. Changes stay in memory until save(), so the tests play a
 * restart by building another store on the same directory. The captured log serves as a second
 * witness: ordinary starts must leave no complaint, and a file moved aside must be reported as an
 * error.
 */
#include "engine/assets/preference_codec.h"
#include "engine/assets/preference_store.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace wb {
namespace {

// Binary mode keeps the bytes as they are, so damaged contents can be compared exactly. A missing
// file reads as an empty string.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Identifies the file behind a path, so that a replaced file can be told from an untouched one.
// Returns 0 when there is none.
ino_t inode_of(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
  std::filesystem::path directory() const { return m_directories.data_directory(); }
  std::filesystem::path file() const { return directory() / PreferenceStore::k_file_name; }
  FakeDirectories m_directories;
  LogCapture m_log;
};

TEST_F(PreferenceStoreTest, FirstStartReadsDefaults) {
  PreferenceStore store(directory());
  EXPECT_EQ(store.get_text("CurrentActiveChild", "Child 1"), "Child 1");
  EXPECT_EQ(store.get_int("BadgeForMoreAppChild", 1), 1);
  EXPECT_FALSE(store.has_key("CurrentActiveChild"));
  EXPECT_TRUE(m_log.lines().empty()) << "a missing file is the normal first start";
}

TEST_F(PreferenceStoreTest, ValuesSurviveARestartOfTheStore) {
  {
    // The inner scope destroys this store before the next one opens, so the values below can only
    // come from the disk.
    PreferenceStore store(directory());
    store.set_text("CurrentActiveChild", "Mia");
    store.set_int("LaunchCount", 7);
    store.set_int("Lowest", INT32_MIN);
    store.set_int("Highest", INT32_MAX);
    store.set_text("Gone", "soon");
    store.delete_key("Gone");
    EXPECT_TRUE(store.has_unsaved_changes());
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.has_unsaved_changes());
  }
  PreferenceStore reopened(directory());
  EXPECT_EQ(reopened.get_text("CurrentActiveChild", "Child 1"), "Mia");
  EXPECT_EQ(reopened.get_int("LaunchCount", 0), 7);
  EXPECT_EQ(reopened.get_int("Lowest", 0), INT32_MIN);
  EXPECT_EQ(reopened.get_int("Highest", 0), INT32_MAX);
  EXPECT_FALSE(reopened.has_key("Gone"));
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  // The mask drops the file type bits; what remains must let the owner read and write and nobody
  // else do anything.
  EXPECT_EQ(info.st_mode & 0777u, 0600u);
}

TEST_F(PreferenceStoreTest, UnsavedWritesAreNotOnDisk) {
  PreferenceStore store(directory());
  store.set_int("LaunchCount", 3);
  // Opened while the first store still holds its change, and sees only what was saved.
  PreferenceStore other(directory());
  EXPECT_FALSE(other.has_key("LaunchCount"));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneValueOfOneType) {
  PreferenceStore store(directory());
  store.set_int("key", 5);
  store.set_text("key", "five");
  // No conversion is tried: the text replaced the number, and asking for the other type gives the
  // default.
  EXPECT_EQ(store.get_int("key", -1), -1);
  EXPECT_EQ(store.get_text("key", ""), "five");
  store.set_int("key", 6);
  EXPECT_EQ(store.get_text("key", "default"), "default");
  EXPECT_EQ(store.get_int("key", -1), 6);
}

TEST_F(PreferenceStoreTest, OddKeysAndTextsRoundTripExactly) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NULs, at which a C string would end. Several entries imitate
  // the file format's own lines and length prefixes, so a reader that searched for separators
  // instead of counting bytes would go astray.
  const std::vector<std::string> odd = {
      ""s,
      " "s,
      "a b"s,
      "line\nbreak"s,
      "\r\n"s,
      "\ttab"s,
      "nul\0inside"s,
      "\0"s,
      "12:colon 3:count"s,
      "int 3:abc 4\n"s,
      "end 1 0000000000000000\n"s,
      "ünïcödé 😀"s,
      "\xff\xfe invalid utf-8"s,
      std::string(5000, 'k'),
      "wordbloom-preferences 1\n"s,
      "\\ backslash \"quote\" <xml>&amp;"s,
  };
  {
    PreferenceStore store(directory());
    for (size_t i = 0; i < odd.size(); ++i) {
      // Each string is stored under its predecessor, with the last wrapping round to the first, so
      // every one is tried both as a key and as a value.
      store.set_text(odd[i], odd[(i + 1) % odd.size()]);
      // The prefix keeps these keys apart from the text keys, which they would otherwise
      // overwrite. Subtracting 8 gives numbers from -8 to 7, so signs and zero are covered.
      store.set_int("int/" + odd[i], static_cast<std::int32_t>(i) - 8);
    }
    ASSERT_TRUE(store.save());
  }
  PreferenceStore reopened(directory());
  for (size_t i = 0; i < odd.size(); ++i) {
    EXPECT_EQ(reopened.get_text(odd[i], "missing"), odd[(i + 1) % odd.size()]) << i;
    EXPECT_EQ(reopened.get_int("int/" + odd[i], 99), static_cast<std::int32_t>(i) - 8) << i;
  }
  EXPECT_FALSE(m_log.contains("preferences"));
}

TEST_F(PreferenceStoreTest, SaveWritesNothingWhenNothingChanged) {
  PreferenceStore store(directory());
  store.set_int("LaunchCount", 1);
  ASSERT_TRUE(store.save());
  ino_t written = inode_of(file());
  // Without this, a failed lookup would give 0 both times and the comparison below would pass for
  // no reason.
  ASSERT_NE(written, 0u);
  store.set_int("LaunchCount", 1); // the same value is no change
  store.delete_key("never there");
  EXPECT_FALSE(store.has_unsaved_changes());
  // Saving with nothing to write still counts as a success.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(inode_of(file()), written) << "every real save replaces the file with a new one";
  store.set_int("LaunchCount", 2);
  ASSERT_TRUE(store.save());
  EXPECT_NE(inode_of(file()), written);
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheChangesForTheNextOne) {
  PreferenceStore store(directory());
  store.set_text("CurrentActiveChild", "Noah");
  // With its directory gone, the store has nowhere to write, so the save must fail.
  std::filesystem::remove_all(directory());
  Result<void> saved = store.save();
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().message.find(directory().string()), std::string::npos) << saved.error().message;
  EXPECT_TRUE(store.has_unsaved_changes());

  std::filesystem::create_directory(directory());
  ASSERT_TRUE(store.save());
  // A fresh store reads the value back, which shows that the retry wrote the change kept from the
  // failed save.
  EXPECT_EQ(PreferenceStore(directory()).get_text("CurrentActiveChild", ""), "Noah");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  std::string saved;
  {
    PreferenceStore store(directory());
    store.set_text("CurrentActiveChild", "Mia");
    store.set_int("LaunchCount", 4);
    ASSERT_TRUE(store.save());
    saved = read(file());
  }
  std::string flipped = saved;
  // "Mia" becomes "Nia": the length still fits and the text is still well formed, so only a check
  // over the content can notice.
  flipped[flipped.find("Mia")] = 'N';
  const std::vector<std::pair<const char*, std::string>> damages = {
      {"garbage", "not a preference file"},
      {"empty", ""},
      {"cut short", saved.substr(0, saved.size() / 2)},
      {"one byte changed", flipped},
      {"trailing bytes", saved + "x"},
  };
  // Each damage in turn: every copy gets a name of its own, and the earlier copies stay as they were.
  std::vector<std::pair<std::filesystem::path, std::string>> kept;
  for (const auto& [label, contents] : damages) {
    m_log.clear();
    // The temporary stream is destroyed at the end of this statement, so the contents are written
    // and the file is closed before the store opens it.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << contents;
    PreferenceStore store(directory());
    EXPECT_FALSE(store.has_key("CurrentActiveChild")) << label;
    EXPECT_FALSE(std::filesystem::exists(file())) << label;
    // The names run .corrupt, .corrupt-2, .corrupt-3 and so on; with one copy already kept, the
    // next is number 2.
    std::string suffix = kept.empty() ? ".corrupt" : ".corrupt-" + std::to_string(kept.size() + 1);
    kept.emplace_back(directory() / (std::string(PreferenceStore::k_file_name) + suffix), contents);
    EXPECT_TRUE(m_log.contains("moved it to '" + kept.back().first.string() + "'", LogLevel::Error)) << label;
    // Reads every copy again after each round, so a later one that overwrote an earlier one would
    // show.
    for (const auto& [aside, earlier] : kept) EXPECT_EQ(read(aside), earlier) << label << ": " << aside;
  }
}

// What can stand where the file belongs instead of a file; each is moved aside, none is opened
// (a FIFO would block the start for ever), and the store saves again.
TEST_F(PreferenceStoreTest, AnEntryThatIsNoFileIsMovedAsideWithoutBeingOpened) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::function<bool(const std::filesystem::path&)> kept;
  };
  // The checks look at the kind of entry and never read it. For the link, is_symlink examines the
  // link itself, which shows that it was moved and not followed.
  const Case cases[] = {
      {"directory", [](const auto& at) { std::filesystem::create_directory(at); },
       [](const auto& at) { return std::filesystem::is_directory(at); }},
      {"FIFO", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       [](const auto& at) { return std::filesystem::is_fifo(at); }},
      {"link to a device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); },
       [](const auto& at) { return std::filesystem::is_symlink(at); }},
  };
  int round = 0;
  for (const Case& c : cases) {
    m_log.clear();
    c.make(file());
    PreferenceStore store(directory());
    // The increment is complete before either branch is evaluated: the first pass gives .corrupt
    // and leaves 1, the second gives .corrupt-2.
    std::string suffix = round++ == 0 ? ".corrupt" : ".corrupt-" + std::to_string(round);
    EXPECT_TRUE(c.kept(directory() / (std::string(PreferenceStore::k_file_name) + suffix))) << c.what;
    EXPECT_TRUE(m_log.contains("is not a regular file", LogLevel::Error)) << c.what;
    // `round` is different in each pass, so a value left from an earlier one could not satisfy the
    // check below.
    store.set_int("LaunchCount", round);
    EXPECT_TRUE(store.save()) << c.what;
    EXPECT_EQ(PreferenceStore(directory()).get_int("LaunchCount", 0), round) << c.what;
    // Clears the path for the next case, whose entry could not be created over an existing file.
    std::filesystem::remove(file());
  }
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFilesAreSweptAway) {
  // Only names marked as the store's temporaries are swept; the other document in the same
  // directory must survive.
  std::ofstream(directory() / "preferences.wb-store.tmp-abc123") << "half written";
  std::ofstream(directory() / "Child 1.xml") << "a child's document";
  PreferenceStore store(directory());
  EXPECT_FALSE(std::filesystem::exists(directory() / "preferences.wb-store.tmp-abc123"));
  EXPECT_TRUE(std::filesystem::exists(directory() / "Child 1.xml"));
}

TEST(PreferenceCodec, EncodesInAStableReadableForm) {
  PreferenceValues values = {{"LaunchCount", 4}, {"Name", std::string("Child 1")}};
  std::string text = PreferenceCodec::encode(values);
  // Keys and texts carry their length, 11 for "LaunchCount" and 7 for "Child 1", so spaces need no
  // escaping. The closing line counts the two entries; the comparison stops before the value that
  // follows.
  EXPECT_TRUE(text.starts_with("wordbloom-preferences 1\nint 11:LaunchCount 4\ntext 4:Name 7:Child 1\nend 2 ")) << text;
  EXPECT_EQ(PreferenceCodec::decode(text), values);
}

} // namespace
} // namespace wb
