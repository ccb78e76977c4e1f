/*
 * Exercises the file helpers against a real temporary folder, using whatever can occupy a path:
 * files, folders, FIFOs, links and devices. Reading accepts only regular files, up to a size
 * limit, and gives a kind of error for the rest. Moving aside, renaming and making numbered
 * folders share one rule, that an existing entry is never replaced, so they go on to the next
 * number or fail. One table of entry makers serves both the reading test and the moving test,
 * which picks rows by position.
 */
#include "engine/platform/data_files.h"
#include "engine/platform/private_files.h"
#include "engine/testing/fake_directories.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace wb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers compare with text that is not
// empty.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct DataFilesTest : ::testing::Test {
  FakeDirectories directories;
  fs::path dir() const { return directories.data_directory(); }
  fs::path file() const { return dir() / "UserData.xml"; }
};

// What can stand where a data file belongs, each made at `at`.
struct Entry {
  const char* what;
  std::function<void(const fs::path& at)> make;
  std::optional<ErrorKind> refused; // nothing: the file is read
};

// The order matters: the test that moves copies aside uses rows 0, 2 and 3 by index as file,
// directory and FIFO. A row added before them would shift those indices.
const Entry k_entries[] = {
    {"regular file", [](const fs::path& at) { std::ofstream(at, std::ios::binary) << "text"; }, std::nullopt},
    {"nothing", [](const fs::path&) {}, ErrorKind::Missing},
    {"directory", [](const fs::path& at) { fs::create_directory(at); }, ErrorKind::NotRegular},
    {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, ErrorKind::NotRegular},
    {"link to a FIFO",
     [](const fs::path& at) {
       // The FIFO gets a name of its own beside the data file, so that only the link stands at the
       // tested path.
       fs::path fifo = at.parent_path() / "a-fifo";
       ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
       fs::create_symlink(fifo, at);
     },
     ErrorKind::NotRegular},
    {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, ErrorKind::NotRegular},
    {"link to a regular file",
     [](const fs::path& at) {
       // Writing the target first makes the link resolve; reading follows links and judges what
       // they lead to, so this row is read while the link to a FIFO is refused.
       std::ofstream(at.parent_path() / "target", std::ios::binary) << "text";
       fs::create_symlink(at.parent_path() / "target", at);
     },
     std::nullopt},
    {"dangling link", [](const fs::path& at) { fs::create_symlink(at.parent_path() / "nowhere", at); },
     ErrorKind::Missing},
};

} // namespace

// Opening a FIFO for plain reading waits for a writer, and /dev/zero never ends, so a reader that
// did not check the type would hang here instead of failing.
TEST_F(DataFilesTest, OnlyRegularFilesAreReadAndNothingElseBlocks) {
  for (const Entry& entry : k_entries) {
    // The whole folder is wiped because some rows leave a second entry, such as the FIFO or the
    // link's target, that the next row must not meet.
    fs::remove_all(dir());
    fs::create_directories(dir());
    entry.make(file());
    Result<std::string> read = read_data_file(file());
    ASSERT_EQ(read.ok(), !entry.refused) << entry.what << ": " << (read ? "" : read.error().message);
    if (read) {
      EXPECT_EQ(read.value(), "text") << entry.what;
    } else {
      EXPECT_EQ(read.error().kind, *entry.refused) << entry.what;
      // The message has to name the file, so that a log line is of use without the path being
      // added by the caller.
      EXPECT_NE(read.error().message.find("UserData.xml"), std::string::npos) << entry.what;
    }
  }
}

// The limit is inclusive: 5000 bytes are refused at 4096 but read in full at exactly 5000.
TEST_F(DataFilesTest, AFileLargerThanAskedForIsRefused) {
  std::ofstream(file(), std::ios::binary) << std::string(5000, 'x');
  Result<std::string> refused = read_data_file(file(), 4096);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, ErrorKind::TooLarge);
  Result<std::string> read = read_data_file(file(), 5000);
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value().size(), 5000u);
}

TEST_F(DataFilesTest, EveryCopyMovedAsideGetsANameNotYetTaken) {
  // Files, directories and FIFOs in turn, with a dangling link already holding one of the names:
  // no copy replaces another, and the link stays.
  fs::create_symlink(dir() / "nowhere", dir() / "UserData.xml.corrupt-3");
  std::vector<fs::path> asides;
  // Indices into k_entries. Mixing kinds matters because a plain rename can replace a file, and a
  // directory can replace an empty directory, without an error.
  const size_t kinds[] = {0, 2, 0, 3, 0, 2}; // file, directory, file, FIFO, file, directory
  for (int round = 0; round < 6; ++round) {
    const Entry& entry = k_entries[kinds[round]];
    entry.make(file());
    // Only the regular file has no refusal among these rows. It is rewritten with its round
    // number, so that each moved copy can be told from the others.
    if (!entry.refused) std::ofstream(file(), std::ios::binary) << round;
    Result<fs::path> aside = move_aside(file(), ".corrupt");
    ASSERT_TRUE(aside) << aside.error().text();
    asides.push_back(aside.value());
    // symlink_status looks at the entry itself, so even a dangling link left at the old path would
    // count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file()))) << round;
  }
  // Round 0 takes the bare suffix and round 1 gets -2. Round 2 finds -3 held by the dangling link
  // and goes on to -4, and the remaining rounds follow from there.
  const std::vector<std::string> wanted = {"UserData.xml.corrupt",   "UserData.xml.corrupt-2",
                                           "UserData.xml.corrupt-4", "UserData.xml.corrupt-5",
                                           "UserData.xml.corrupt-6", "UserData.xml.corrupt-7"};
  for (size_t i = 0; i < asides.size(); ++i) EXPECT_EQ(asides[i].filename().string(), wanted[i]);
  EXPECT_EQ(read(asides[0]), "0");
  EXPECT_EQ(read(asides[2]), "2");
  EXPECT_TRUE(fs::is_directory(asides[1]));
  EXPECT_TRUE(fs::is_symlink(dir() / "UserData.xml.corrupt-3"));
  // Nothing stands at this path, so there is nothing to move and the call must report failure.
  EXPECT_FALSE(move_aside(dir() / "Nobody.xml", ".corrupt"));
}

TEST_F(DataFilesTest, RenamingNeverReplacesAnEntry) {
  std::ofstream(dir() / "a", std::ios::binary) << "a";
  std::ofstream(dir() / "b", std::ios::binary) << "b";
  // A plain POSIX rename would silently replace b here. The refusal must leave both files with
  // their own contents.
  Result<void> renamed = rename_without_replacing(dir() / "a", dir() / "b");
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().text().find("exists"), std::string::npos) << renamed.error().text();
  EXPECT_EQ(read(dir() / "a"), "a");
  EXPECT_EQ(read(dir() / "b"), "b");
  // The same source moves once the target name is free, so the earlier refusal was about the
  // target alone.
  EXPECT_TRUE(rename_without_replacing(dir() / "a", dir() / "c"));
  EXPECT_EQ(read(dir() / "c"), "a");
}

TEST_F(DataFilesTest, NewDirectoriesNeverReuseANumber) {
  // Any entry blocks a number, not just a directory: the first call takes 1, the second skips 2
  // and takes 3, the third takes 4.
  std::ofstream(dir() / "lost-key-2", std::ios::binary) << "a file holds this name";
  std::vector<std::string> made;
  for (int n = 0; n < 3; ++n) {
    Result<fs::path> directory = create_unused_directory(dir(), "lost-key");
    ASSERT_TRUE(directory) << directory.error().text();
    made.push_back(directory.value().filename().string());
    struct stat info {};
    ASSERT_EQ(::stat(directory.value().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, k_private_directory_mode);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"lost-key-1", "lost-key-3", "lost-key-4"}));
}

TEST_F(DataFilesTest, OnlyTheTemporariesOfTheNamedFileAreSwept) {
  for (const char* name : {"document-key.wb-secret.tmp-a1b2c3", "document-key.wb-secret.tmp-zzzzzz",
                           "document-key.wb-secret", "preferences.wb-store.tmp-a1b2c3", "Mia.xml.tmp-a1b2c3"})
    std::ofstream(dir() / name) << "x";
  // The name matches the pattern of a temporary, but it is a directory, and the sweep must leave
  // it in place.
  fs::create_directory(dir() / "document-key.wb-secret.tmp-dir");
  remove_leftover_temporaries(dir() / "document-key.wb-secret");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"document-key.wb-secret", "preferences.wb-store.tmp-a1b2c3",
                                         "Mia.xml.tmp-a1b2c3", "document-key.wb-secret.tmp-dir"}));
}

} // namespace wb
