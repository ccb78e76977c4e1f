/*
 * Checks where the desktop build puts its data and documents, and that what it creates is private
 * to the user. The locations come from environment variables, which each test sets through a guard
 * that puts the old values back, so tests in the same process do not disturb each other. Paths lie
 * under a temporary root, apart from one absolute folder that is only compared as a path. The
 * later tests cover writing private files and saving documents without replacing the user's own.
 */
#include "engine/platform/desktop_directories.h"
#include "engine/platform/private_files.h"
#include "engine/platform/saved_documents.h"
#include "engine/testing/fake_directories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace wb {
namespace {

// Keeps only the nine permission bits. A failed stat is recorded as a test failure and gives 0,
// since info starts zeroed.
unsigned mode_of(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777u;
}

std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
  // A null value unsets the variable, which is not the same as setting it to an empty string. The
  // name is kept as a pointer, so it must outlive the guard; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    if (const char* old = std::getenv(name)) m_old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty.
  ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* m_name;
  std::optional<std::string> m_old;
};

class DirectoriesTest : public ::testing::Test {
protected:
  FakeDirectories m_temporary;
  std::filesystem::path root() const { return m_temporary.root(); }
};

TEST_F(DirectoriesTest, DataDirectoryUnderXdgDataHomeIsCreatedPrivate) {
  ScopedEnv xdg("XDG_DATA_HOME", (root() / "xdg" / "share").c_str());
  DesktopDirectories directories({});
  EXPECT_EQ(directories.data_directory(), root() / "xdg" / "share" / "wordbloom");
  ASSERT_TRUE(std::filesystem::is_directory(directories.data_directory()));
  EXPECT_EQ(mode_of(directories.data_directory()), 0700u);
  // Neither "xdg" nor "share" exists beforehand, so the mode has to be applied to every level
  // created, not just the last.
  EXPECT_EQ(mode_of(root() / "xdg"), 0700u) << "missing parents are private too";
}

TEST_F(DirectoriesTest, FallsBackToHomeWhenXdgDataHomeIsUnsetOrRelative) {
  ScopedEnv home("HOME", root().c_str());
  // The cast gives the list a single element type; a bare nullptr beside string literals would not
  // let the loop deduce one.
  for (const char* xdg_value : {static_cast<const char*>(nullptr), "", "relative/share"}) {
    // Made inside the loop, so each value is undone before the next one is set.
    ScopedEnv xdg("XDG_DATA_HOME", xdg_value);
    EXPECT_EQ(DesktopDirectories::default_data_directory(), root() / ".local" / "share" / "wordbloom");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  DesktopDirectories directories({});
  EXPECT_EQ(mode_of(root() / ".local" / "share" / "wordbloom"), 0700u);
}

TEST_F(DirectoriesTest, CommandLineOverrideAndContentSettingWin) {
  ScopedEnv xdg("XDG_DATA_HOME", (root() / "unused").c_str());
  // XDG_DATA_HOME is set as well, so the test shows that the chosen folder wins and that the
  // losing one is not even created.
  DesktopDirectories directories({root() / "chosen", root() / "bundles"});
  EXPECT_EQ(directories.data_directory(), root() / "chosen");
  EXPECT_EQ(directories.content_directory(), root() / "bundles");
  EXPECT_EQ(mode_of(root() / "chosen"), 0700u);
  EXPECT_FALSE(std::filesystem::exists(root() / "unused"));
}

TEST_F(DirectoriesTest, DirectoryUnderAFileIsReported) {
  std::ofstream(root() / "plain-file") << "x";
  // A plain file stands where a parent directory is needed, so the creation cannot succeed and the
  // error must name the obstacle.
  auto result = create_private_directory(root() / "plain-file" / "sub");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("plain-file"), std::string::npos) << result.error().message;
}

TEST_F(DirectoriesTest, PrivateFileReplacesTheOldOneWithMode0600) {
  auto file = root() / "document.txt";
  // The old file is given the wider mode 0644, so the 0600 found later shows that the mode is not
  // carried over from it.
  std::ofstream(file) << "old contents";
  ::chmod(file.c_str(), 0644);
  // The explicit length keeps the zero byte inside the text: 3 + 1 + 8 + 1 = 13. Without it the
  // string would end after "new".
  const std::string contents("new\0contents\n", 13);
  ASSERT_TRUE(write_private_file(file, contents).ok());
  EXPECT_EQ(read(file), contents);
  EXPECT_EQ(mode_of(file), 0600u);
  for (const auto& entry : std::filesystem::directory_iterator(root())) {
    EXPECT_EQ(entry.path().filename().string().find(k_temporary_file_infix), std::string::npos) << entry.path();
  }
}

TEST_F(DirectoriesTest, PrivateFileInAMissingDirectoryFailsAndNamesIt) {
  auto result = write_private_file(root() / "missing" / "file.txt", "x");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("missing"), std::string::npos) << result.error().message;
  // The writer must not create the missing parent on its own.
  EXPECT_FALSE(std::filesystem::exists(root() / "missing"));
}

} // namespace
TEST_F(DirectoriesTest, DocumentsFolderFollowsTheUserDirsFile) {
  ScopedEnv home("HOME", root().c_str());
  ScopedEnv config("XDG_CONFIG_HOME", (root() / "config").c_str());
  std::filesystem::create_directories(root() / "config");
  struct Case {
    const char* line; // of user-dirs.dirs; none when null
    std::filesystem::path folder;
  };
  // In order: no file falls back to Documents, $HOME is replaced by the home folder, an absolute
  // path is taken as it stands, and a relative one is ignored in favour of the fallback.
  for (const Case& c :
       {Case{nullptr, root() / "Documents"}, Case{"XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"", root() / "Papiers"},
        Case{"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
        Case{"XDG_DOCUMENTS_DIR=relative", root() / "Documents"}}) {
    SCOPED_TRACE(c.line ? c.line : "no file");
    // Clears the previous case's file, so that a case without a line really runs without one.
    std::filesystem::remove(root() / "config/user-dirs.dirs");
    if (c.line) std::ofstream(root() / "config/user-dirs.dirs") << "# written by a test\n" << c.line << "\n";
    EXPECT_EQ(FolderSavedDocuments::documents_folder(), c.folder);
  }
}

TEST_F(DirectoriesTest, SavedDocumentsNeverReplaceAFileOfTheUser) {
  FolderSavedDocuments saved(root() / "Documents");
  std::filesystem::create_directories(root() / "Documents");
  std::ofstream(root() / "Documents/Sheet.pdf") << "the user's own";
  const std::vector<std::uint8_t> bytes{'%', 'P', 'D', 'F'};
  // Sheet.pdf is taken by the user, so the first save becomes (2). The second finds both names in
  // use and becomes (3), with the number placed before the extension.
  for (const char* expected : {"Sheet (2).pdf", "Sheet (3).pdf"}) {
    std::optional<SavedDocuments::Saved> made = saved.save(bytes, "Sheet.pdf");
    ASSERT_TRUE(made);
    EXPECT_EQ(std::filesystem::path(made->where).filename(), expected);
    EXPECT_EQ(read(made->where), "%PDF");
  }
  EXPECT_EQ(read(root() / "Documents/Sheet.pdf"), "the user's own");
}

} // namespace wb
