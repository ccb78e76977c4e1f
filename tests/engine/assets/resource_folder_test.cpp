/*
 * Checks how the resource folder resolves paths without an extension to text and pictures. The
 * tests write files through the fixture and then ask the folder for them: text that can't be had
 * comes back as nullopt, a picture as an invalid Picture. The last test follows one picture from
 * its load through shared use to its unloading.
 */
#include "tests/engine/assets/template_fixture.h"

namespace wb::test {
namespace {

class ResourceFolderTest : public TemplateTest {};

TEST_F(ResourceFolderTest, TextDocumentsLoadByPathWithoutExtension) {
  write("DataFiles/Categories.xml", "<Categories/>");
  write("DataFiles/Notes.txt", "plain");
  write("DataFiles/Both.txt", "text");
  write("DataFiles/Both.xml", "<xml/>");
  EXPECT_EQ(folder.load_text("DataFiles/Categories"), "<Categories/>");
  EXPECT_EQ(folder.load_text("DataFiles/Notes"), "plain");
  EXPECT_EQ(folder.load_text("DataFiles/Both"), "<xml/>") << ".xml comes first";
  EXPECT_EQ(folder.load_text("DataFiles/Missing"), std::nullopt);
}

TEST_F(ResourceFolderTest, PathsCannotLeaveTheFolder) {
  write("secret.xml", "<secret/>");
  // "./secret" would reach the real file if it were simply joined to the root, so its nullopt
  // shows that the form of the path is refused.
  for (const char* path : {"../secret", "DataFiles/../secret", "/etc/passwd", "./secret", "a//secret", ""})
    EXPECT_EQ(folder.load_text(path), std::nullopt) << path;
  EXPECT_EQ(folder.load_text("secret"), "<secret/>");
}

TEST_F(ResourceFolderTest, PicturesAreCachedAndUnloadedWhenUnused) {
  write_png("ui/panel.png", 8, 4);
  write("ui/broken.png", "not a png");
  Picture first = folder.load_picture("ui/panel");
  ASSERT_TRUE(first.is_valid());
  EXPECT_EQ(first.width(), 8);
  EXPECT_EQ(first.height(), 4);
  Picture second = folder.load_picture("ui/panel");
  EXPECT_EQ(first.shared_bytes(), second.shared_bytes()) << "one load, shared";
  EXPECT_FALSE(folder.load_picture("ui/broken").is_valid());
  EXPECT_FALSE(folder.load_picture("ui/none").is_valid());
  // The two failed loads leave no entry behind.
  EXPECT_EQ(folder.cached_count(), 1u);

  // Both handles still hold the picture; it can go once neither does.
  EXPECT_EQ(folder.unload_unused(), 0u);
  first = Picture();
  second = Picture();
  EXPECT_EQ(folder.unload_unused(), 1u);
  EXPECT_EQ(folder.cached_count(), 0u);
}

} // namespace
} // namespace wb::test
