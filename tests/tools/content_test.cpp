// Checks what the content build made: every word has its picture and sound in the bundles, the
// category document lists every word, and the UI art and intro video are in place.

#include "tools/common/png_file.h"
#include "tools/common/word_table.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <png.h>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include <zip.h>

namespace wb::tools {
namespace {

// CTest names the trees in the environment; a test run by hand falls back on the trees it was
// built from.
const std::filesystem::path& binary_dir() {
  // The path is fixed by a macro at compile time; being static, it outlives the call and can be
  // returned by reference.
  static const std::filesystem::path dir = WORDBLOOM_BINARY_DIR;
  return dir;
}

// Loaded on the first call and shared by the tests after that. It comes from the source tree, not
// from the build's output, so the bundles are compared with what they were meant to be made from.
const WordTable& word_table() {
  static const auto table =
      WordTable::load((std::filesystem::path(WORDBLOOM_SOURCE_DIR) / "content/words.tsv").string());
  return table;
}

// A file that cannot be opened gives an empty vector and no error, so callers must check the size
// or the decoding before they index into the bytes.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A content bundle opened read-only, as the app opens it.
class Bundle {
public:
  // A failed open does not throw but leaves the archive null, so is_open() has to be checked
  // before size() or read().
  explicit Bundle(const std::filesystem::path& path) {
    int error = 0;
    m_archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  }
  ~Bundle() {
    // zip_discard frees the archive without writing anything back, which suits one opened
    // read-only.
    if (m_archive) zip_discard(m_archive);
  }
  // The archive handle has one owner; a copy would discard it a second time.
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  bool is_open() const { return m_archive != nullptr; }
  zip_int64_t size() const { return zip_get_num_entries(m_archive, 0); }

  // Gives nullopt when the entry is missing, cannot be opened or comes up short. An entry of zero
  // bytes is still found and gives an empty vector.
  std::optional<std::vector<std::uint8_t>> read(const std::string& name) const {
    zip_stat_t stat;
    if (zip_stat(m_archive, name.c_str(), ZIP_FL_ENC_UTF_8, &stat) != 0) return std::nullopt;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(m_archive, name.c_str(), 0), zip_fclose);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(stat.size);
    // zip_fread returns -1 on failure, so the comparison is made signed; a partial read fails it
    // as well.
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
      return std::nullopt;
    return bytes;
  }

private:
  zip_t* m_archive = nullptr;
};

class ContentTest : public testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests never read from a null
  // archive.
  void SetUp() override {
    ASSERT_TRUE(images.is_open()) << "cannot open " << (binary_dir() / "content/common_images");
    ASSERT_TRUE(sounds.is_open()) << "cannot open " << (binary_dir() / "content/common_sounds");
  }

  Bundle images{binary_dir() / "content/common_images"};
  Bundle sounds{binary_dir() / "content/common_sounds"};
};

// Declared as 8-bit RGBA, at least 256 pixels square, opaque somewhere in the middle and clear in
// the corners, so a card shows a whole picture on any background.
void expect_card_picture(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  // The header tells how the file stores its pixels, the decoded image what they hold. A failed
  // ASSERT in this helper leaves only the helper, so the caller's loop goes on to the next word.
  auto header = read_png_header(bytes);
  ASSERT_TRUE(header) << name << " is not a PNG";
  EXPECT_EQ(header->color_type, PNG_COLOR_TYPE_RGBA) << name;
  EXPECT_EQ(header->bit_depth, 8) << name;
  std::string error;
  auto image = decode_png(bytes, &error);
  ASSERT_TRUE(image) << name << ": " << error;
  EXPECT_GE(image->width, 256) << name;
  EXPECT_EQ(image->width, image->height) << name;
  int w = image->width;
  // The list takes its element type from the first corner, which is why only that one spells out
  // std::pair.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, w - 1}, {w - 1, w - 1}})
    EXPECT_EQ(image->at(x, y)[3], 0) << name << ": corner " << x << "," << y << " is not transparent";
  // Counts fully opaque pixels in the middle half of each side. At 256 pixels that is a square of
  // 128 by 128, 16384 pixels, and the limit is 65536 / 400 = 163, about one in a hundred.
  int opaque = 0;
  for (int y = w / 4; y < 3 * w / 4; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x) opaque += image->at(x, y)[3] == 255;
  // A crescent moon or see-through bubbles leave much of the centre open; a blank or misplaced
  // picture leaves all of it.
  EXPECT_GT(opaque, w * w / 400) << name << ": hardly any opaque pixels in the centre";
}

TEST_F(ContentTest, EveryWordHasItsPicture) {
  for (const auto& entry : word_table().entries()) {
    auto bytes = images.read(entry.picture_asset_name());
    ASSERT_TRUE(bytes) << "no picture \"" << entry.picture_asset_name() << "\" for " << entry.category << "/"
                       << entry.word;
    expect_card_picture(*bytes, entry.picture_asset_name());
  }
  // Each entry was found above, so with distinct asset names an equal count means the bundle holds
  // no stray picture.
  EXPECT_EQ(images.size(), static_cast<zip_int64_t>(word_table().entries().size()));
}

TEST_F(ContentTest, ToyPicturesCarryTheirPrefix) {
  for (const auto& entry : word_table().words_of("Toys")) {
    // Spells the name out instead of asking picture_asset_name(), so the prefix going missing from
    // both the table and the bundle would still be noticed.
    EXPECT_TRUE(images.read("Toys_" + entry.word + ".png")) << entry.word;
    EXPECT_FALSE(images.read(entry.word + ".png")) << entry.word << " is also stored without the prefix";
  }
}

TEST_F(ContentTest, EveryWordHasItsSound) {
  for (const auto& entry : word_table().entries()) {
    // Sounds are stored under the bare word, without category or extension, so a word used in two
    // categories has a single sound.
    auto bytes = sounds.read(entry.word);
    ASSERT_TRUE(bytes) << "no sound \"" << entry.word << "\"";
    // Fatal, because the checks below read the first 4 and the first 64 bytes without looking at
    // the size again.
    ASSERT_GT(bytes->size(), 100u) << entry.word;
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "OggS") << entry.word;
    // The first page carries the Vorbis identification header.
    EXPECT_NE(std::string(bytes->begin(), bytes->begin() + 64).find("\x01vorbis"), std::string::npos) << entry.word;
  }
  // Compared with the distinct words, not the entries, since entries with the same word share a
  // sound.
  EXPECT_EQ(sounds.size(), static_cast<zip_int64_t>(word_table().distinct_words().size()));
}

// Each other language's bundle holds every word as LANGUAGE + "/" + the English word, and nothing
// else; the document carries the word as the card shows it and its article.
TEST(LanguageContent, EveryLanguageHasItsOwnSoundOfEveryWordAndTheDocumentItsText) {
  pugi::xml_document document;
  auto path = binary_dir() / "resources/DataFiles/Categories.xml";
  ASSERT_TRUE(document.load_file(path.c_str())) << path;
  // Pins the number of languages, so an empty list cannot make the loop below pass without
  // checking anything.
  ASSERT_EQ(word_table().languages().size(), 5u);
  for (const auto& language : word_table().languages()) {
    SCOPED_TRACE(language);
    Bundle bundle(binary_dir() / ("content/common_sounds_" + language));
    ASSERT_TRUE(bundle.is_open());
    for (const auto& word : word_table().distinct_words()) {
      auto bytes = bundle.read(language + "/" + word);
      ASSERT_TRUE(bytes) << "no sound \"" << language << "/" << word << "\"";
      EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "OggS") << word;
    }
    EXPECT_EQ(bundle.size(), static_cast<zip_int64_t>(word_table().distinct_words().size()));
    for (const auto& entry : word_table().entries()) {
      // The word is placed between single quotes in the XPath query, so it must not contain one
      // itself.
      const std::string query = "//Elements[@Name='" + entry.word + "']";
      // Takes the first element of that name, so entries sharing a word must also agree on its
      // translation and article.
      auto element = document.select_node(query.c_str()).node();
      ASSERT_TRUE(element) << entry.word;
      // pugixml gives an empty string for an attribute that is absent, so an empty text in the
      // table matches either a blank attribute or none.
      EXPECT_EQ(element.attribute(language.c_str()).value(), entry.languages.at(language).word) << entry.word;
      EXPECT_EQ(element.attribute((language + ".article").c_str()).value(), entry.languages.at(language).article)
          << entry.word;
    }
  }
}

TEST(CategoryDocument, ListsEveryCategoryInOrderWithItsWords) {
  pugi::xml_document document;
  auto path = binary_dir() / "resources/DataFiles/Categories.xml";
  ASSERT_TRUE(document.load_file(path.c_str())) << path;
  auto categories = document.select_nodes("//Category");
  // Fatal, because the loop steps through k_category_names with an unchecked index, and a surplus
  // category would run past its end.
  ASSERT_EQ(categories.size(), WordTable::k_category_names.size());
  std::size_t index = 0;
  for (const auto& node : categories) {
    auto name = WordTable::k_category_names[index++];
    auto category = node.node();
    EXPECT_EQ(category.attribute("Name").value(), name);
    std::vector<std::string> listed;
    // The leading dot keeps the search inside this category; without it the query would start from
    // the document's root and list the words of all categories.
    for (const auto& element : category.select_nodes(".//Elements"))
      listed.push_back(element.node().attribute("Name").value());
    std::vector<std::string> expected;
    for (const auto& entry : word_table().words_of(name)) expected.push_back(entry.word);
    // Comparing vectors checks order and repeats as well as presence.
    EXPECT_EQ(listed, expected) << name;
  }
}

TEST(WordsTable, HoldsTenToSixteenWordsPerCategoryAndOneToTen) {
  for (auto name : WordTable::k_category_names) {
    auto count = word_table().words_of(name).size();
    EXPECT_GE(count, 10u) << name;
    EXPECT_LE(count, 16u) << name;
  }
  // The ten numbers must stand in the table in counting order, which a check of the count alone
  // would not show.
  std::vector<std::string> numbers;
  for (const auto& entry : word_table().words_of("Number")) numbers.push_back(entry.word);
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"}));
}

TEST(UiArt, EveryPieceAndIconIsAnRgbaPicture) {
  // Paths below resources/ui without the extension. The list is written by hand, so a new piece is
  // checked only once it is added here.
  const std::string pieces[] = {"button_rounded",
                                "button_round",
                                "panel_rounded",
                                "toggle_track",
                                "toggle_knob",
                                "slider_track",
                                "slider_knob",
                                "shadow_soft",
                                "book_open",
                                "book_page",
                                "white",
                                "icons/icon_play",
                                "icons/icon_parents",
                                "icons/icon_child",
                                "icons/icon_close",
                                "icons/icon_back",
                                "icons/icon_star",
                                "icons/icon_music",
                                "icons/icon_speaker",
                                "icons/icon_balloon",
                                "icons/icon_lock",
                                "dot_on",
                                "dot_off",
                                "icons/icon_no",
                                "icons/icon_picture",
                                "icons/icon_timer"};
  for (const auto& piece : pieces) {
    auto bytes = read_file(binary_dir() / "resources/ui" / (piece + ".png"));
    auto image = decode_png(bytes);
    // Must be fatal: the header is dereferenced on the next line without a check of its own.
    ASSERT_TRUE(image) << piece;
    EXPECT_EQ(read_png_header(bytes)->color_type, PNG_COLOR_TYPE_RGBA) << piece;
  }
  auto white = decode_png(read_file(binary_dir() / "resources/ui/white.png"));
  ASSERT_TRUE(white);
  EXPECT_EQ(white->width, 4);
  EXPECT_EQ(white->height, 4);
  // Runs over the raw bytes, so alpha has to be 255 too and the piece is opaque as well as white.
  for (auto byte : white->pixels) EXPECT_EQ(byte, 255);
}

TEST(UiArt, TheLitPageDotIsFullAndTheOthersAreRings) {
  // Only the centre tells the two dots apart; the rim and corner checks expect the same of both.
  struct Case {
    const char* piece;
    int centre_alpha;
  };
  for (const Case& c : {Case{"dot_on", 255}, Case{"dot_off", 0}}) {
    SCOPED_TRACE(c.piece);
    auto dot = decode_png(read_file(binary_dir() / "resources/ui" / (std::string(c.piece) + ".png")));
    ASSERT_TRUE(dot);
    // Being square lets one middle value serve as both x and y. In a dot 40 pixels wide the
    // samples would be (20, 20) for the centre, (20, 4) for the rim and (1, 1) for the corner.
    ASSERT_EQ(dot->width, dot->height);
    const int middle = dot->width / 2;
    EXPECT_EQ(dot->at(middle, middle)[3], c.centre_alpha);
    EXPECT_EQ(dot->at(middle, dot->height / 10)[3], 255) << "the rim, a tenth from the top";
    EXPECT_EQ(dot->at(1, 1)[3], 0) << "a corner";
  }
}

TEST(IntroVideo, IsAnMp4File) {
  auto bytes = read_file(binary_dir() / "content/title-intro.mp4");
  // Also stops the test when the file is missing, as read_file then returns no bytes and the next
  // line would reach past the end.
  ASSERT_GT(bytes.size(), 10'000u);
  // An MP4 file opens with a box whose first four bytes are its size and the next four its type,
  // hence the offset.
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp");
}

} // namespace
} // namespace wb::tools
