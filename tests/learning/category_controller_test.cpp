/*
 * Checks how category ids, names, word lists, pictures and sounds are looked up through the
 * fixture's catalogue. Some tests read the category document the fixture starts with, while others
 * first swap in a small one with use_document or empty it, and then query the same catalogue. Word
 * lists come from that document, whereas pictures and sounds depend on the content directory, so
 * either source can be missing without the other. Failed lookups are expected to give an empty
 * list or an empty optional.
 */
#include "learning/category_controller.h"
#include "tests/learning/play_fixture.h"
#include "tests/support/nested_xml.h"

#include <gtest/gtest.h>

using wb::Object;
using wb::Ref;
using wb::test::PlayTest;
using Strings = std::vector<std::string>;

using CategoryControllerTest = PlayTest;

TEST_F(CategoryControllerTest, TenCategoriesInIdOrderWithTheSingularLastName) {
  const Strings names{"Common Words", "Wild Animals", "Birds", "Domestic Animals", "Fruits",
                      "Vegetables",   "Flowers",      "Toys",  "Vehicles",         "Number"};
  ASSERT_EQ(catalogue().lstCategoriesDetails.size(), names.size());
  // Ids start at 1 and have no gaps, so the entry at index 0 has id 1 and the one at index 9 has
  // id 10.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(catalogue().lstCategoriesDetails[i].Id, static_cast<int>(i + 1));
    EXPECT_EQ(catalogue().lstCategoriesDetails[i].Name, names[i]);
  }
}

TEST_F(CategoryControllerTest, NameOfAnIdFallsBackToCommonWordsButForTheFamilysOwnWords) {
  struct Case {
    int id;
    const char* name;
  };
  // Id 11 has a name of its own although the list holds only ten categories; 0, 12 and -1 lie
  // outside both and take the fallback.
  for (Case c : {Case{8, "Toys"}, Case{10, "Number"}, Case{1, "Common Words"}, Case{0, "Common Words"},
                 Case{11, "Our words"}, Case{12, "Common Words"}, Case{-1, "Common Words"}}) {
    EXPECT_EQ(catalogue().getCategoryNameFromId(c.id), c.name) << c.id;
  }
}

TEST_F(CategoryControllerTest, WordListsKeepOrderDuplicatesAndSpacesAndTakeTheFirstElementOfAName) {
  use_document(R"(<Root>
      <Group><Category Name="Toys">
        <Elements Name="Ball"/><Elements Name=" Kite "/><Deep><Elements Name="Ball"/></Deep>
      </Category></Group>
      <Category Name="Toys"><Elements Name="Second"/></Category>
      <Category Name="Birds"/>
    </Root>)");
  // The second "Toys" category is not merged in, so "Second" is absent, while the "Ball" nested in
  // Deep counts as a word like its siblings.
  EXPECT_EQ(catalogue().getCategoryDataFromName("Toys"), (Strings{"Ball", " Kite ", "Ball"}));
  EXPECT_EQ(catalogue().getCategoryDataFromName("Birds"), Strings{});
  EXPECT_EQ(catalogue().getCategoryDataFromName("toys"), Strings{}) << "the comparison is exact";
  // A category that is not in the document gives the same empty list as "Birds", which is there
  // but has no words.
  EXPECT_EQ(catalogue().getCategoryDataFromName("Vehicles"), Strings{});
  // Each call hands out a list of its own.
  Strings first = catalogue().getCategoryDataFromName("Toys");
  first.clear();
  EXPECT_EQ(catalogue().getCategoryDataFromName("Toys").size(), 3u);
}

TEST_F(CategoryControllerTest, AWordListIsFoundAtAnyDepthWithoutRunningOutOfStack) {
  // Deeper than any document read from a file may be: a category document built in memory has no
  // such limit, and the walk must not recurse once per level.
  std::string xml = "<Root><Category Name=\"Birds\"><Elements Name=\"Owl\"/>" +
                    wb::test::nested_xml(100'000, "<Deep>", "<Elements Name=\"Wren\"/>", "</Deep>", "") +
                    "<Elements Name=\"Crow\"/></Category></Root>";
  use_document(xml.c_str());
  // "Crow" follows the nested part, so the walk must climb back out of all 100,000 levels and
  // carry on with the remaining siblings.
  EXPECT_EQ(catalogue().getCategoryDataFromName("Birds"), (Strings{"Owl", "Wren", "Crow"}));
}

TEST_F(CategoryControllerTest, NoDocumentMeansEmptyCategories) {
  catalogue().xdoc_allCategoryData = XmlDocument();
  EXPECT_TRUE(catalogue().getCategoryDataFromName("Toys").empty());
}

TEST_F(CategoryControllerTest, PicturesGetPngAppendedAndMissingAssetsYieldNothing) {
  EXPECT_TRUE(catalogue().GetSpriteFromSpriteName("Baby").has_value());
  EXPECT_FALSE(catalogue().GetSpriteFromSpriteName("Baby.png").has_value()) << "looked up as Baby.png.png";
  EXPECT_FALSE(catalogue().GetSpriteFromSpriteName("NoSuchWord").has_value());
  EXPECT_TRUE(catalogue().GetAssetBundleSound("Baby").has_value());
  EXPECT_FALSE(catalogue().GetAssetBundleSound("NoSuchWord").has_value());
}

// What the app ships: every category has words, and each word a sound and a picture under the
// name the cards ask for ("Toys_" + word for toys).
TEST_F(CategoryControllerTest, EveryShippedWordHasItsPictureAndSound) {
  for (const auto& category : catalogue().lstCategoriesDetails) {
    SCOPED_TRACE(category.Name);
    Strings words = catalogue().getCategoryDataFromName(category.Name);
    EXPECT_GE(words.size(), 2u);
    for (const std::string& word : words) {
      // Only the picture name takes the prefix: a toy "Ball" needs the picture "Toys_Ball" but the
      // sound "Ball".
      const std::string picture = category.Name == "Toys" ? "Toys_" + word : word;
      EXPECT_TRUE(catalogue().GetSpriteFromSpriteName(picture).has_value()) << picture;
      EXPECT_TRUE(catalogue().GetAssetBundleSound(word).has_value()) << word;
    }
  }
}

TEST_F(CategoryControllerTest, AMissingContentDirectoryLeavesEveryAssetEmpty) {
  // Redirected before the second controller is added, so that it cannot pick up assets from the
  // old directory.
  app.platform.directories.set_content_directory(app.platform.directories.data_directory() / "nowhere");
  wb::Object& other = app.world().create_object("OtherCatalogue");
  auto& empty = other.add_component<CategoryController>();
  EXPECT_FALSE(empty.GetSpriteFromSpriteName("Baby").has_value());
  EXPECT_FALSE(empty.GetAssetBundleSound("Baby").has_value());
  EXPECT_FALSE(empty.getCategoryDataFromName("Common Words").empty()) << "the document is still read";
}
