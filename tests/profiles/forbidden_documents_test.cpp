// A document the app may not read (permission denied) is not a damaged one: it stays where it is,
// as it is, the log says what is wrong and claims no repair, nothing is saved over it, and once it
// may be read again every child is back as it was.
//
// Root may read any file, so as root the refusal is made real in a child process that gives up
// root for "nobody": the data directory becomes that user's and the refused files stay root's,
// mode 0600, as after a run of the app under another user. Otherwise the refused files lose their
// mode bits for the run.
#include "engine/testing/log_capture.h"
#include "tests/profiles/profile_fixture.h"

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wb::test {
namespace {

using Names = std::vector<std::string>;

constexpr uid_t k_nobody = 65534;

// Whether user "nobody" can reach the build tree's resources, which the app reads as it starts: a
// clone inside a folder only root may enter (mode 0700) keeps them from it.
bool NobodyReachesTheResources() {
  const std::string resources = (std::filesystem::path(WORDBLOOM_BINARY_DIR) / "resources").string();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0) ::_exit(2);
    ::_exit(::access(resources.c_str(), R_OK | X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ForbiddenDocuments : ProfileTest {
  void SetUp() override {
    ProfileTest::SetUp();
    if (::geteuid() == 0 && !NobodyReachesTheResources())
      GTEST_SKIP() << "as root the refusals are made real as user nobody, who cannot reach " << WORDBLOOM_BINARY_DIR
                   << "; build in a folder others may enter to run these checks";
  }

  // Runs `check` while the kernel refuses to read `refused` and, with `readOnlyFolder`, to write in
  // the data directory; false when the check failed (or could not be run as it must be).
  bool WhileRefused(const Names& refused, const std::function<void()>& check, bool readOnlyFolder = false) {
    const std::filesystem::path folder = data();
    if (::geteuid() != 0) {
      for (const std::string& name : refused) ::chmod((folder / name).c_str(), 0);
      if (readOnlyFolder) ::chmod(folder.c_str(), 0500);
      check();
      if (readOnlyFolder) ::chmod(folder.c_str(), 0700);
      for (const std::string& name : refused) ::chmod((folder / name).c_str(), 0600);
      return !HasFailure();
    }
    const std::filesystem::path root = app.platform.directories.root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      EXPECT_EQ(::chown(entry.path().c_str(), k_nobody, k_nobody), 0) << entry.path();
    EXPECT_EQ(::chown(root.c_str(), k_nobody, k_nobody), 0);
    for (const std::string& name : refused) EXPECT_EQ(::chown((folder / name).c_str(), 0, 0), 0) << name;
    if (readOnlyFolder) {
      // Root's, open to look into and to read from, not to write in.
      EXPECT_EQ(::chown(folder.c_str(), 0, 0), 0);
      EXPECT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0) ::_exit(2);
      check();
      ::_exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0700);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) ::chown(entry.path().c_str(), 0, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the check as user nobody failed (exit " << WEXITSTATUS(status) << "; 2: privileges not dropped)";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Children "Child 1" and Mia (current, with a record and music off), then the end of the app.
  void TwoChildren() {
    MultiUserController& store = Start();
    store.OnAddNewUser("Mia", true);
    for (int n = 0; n < 5; ++n) store.OnWriteReportData(std::to_string(n) + " + 1", "CommonWords", 0);
    store.SetCurrentChildValue("isMusicEnabled", "1", true);
    Stop(store);
  }
  // Which file a name holds and how much of it: a save would put another file in its place.
  std::pair<ino_t, off_t> Fingerprint(const std::string& name) const {
    struct stat info {};
    ::stat((data() / name).c_str(), &info);
    return {info.st_ino, info.st_size};
  }
  bool NothingAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(data()))
      if (entry.path().filename().string().find(".corrupt") != std::string::npos) return false;
    return true;
  }
  static void ExpectNoRepairClaimed(const LogCapture& log) {
    for (const LogCapture::Line& line : log.lines()) {
      EXPECT_EQ(line.text.find("made again"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("kept as"), std::string::npos) << line.text;
    }
  }
};

TEST_F(ForbiddenDocuments, TheCurrentChildsDocumentStaysAndTheChildStaysCurrent) {
  TwoChildren();
  const std::string before = read("Mia.xml");
  const auto file = Fingerprint("Mia.xml");
  const bool checked = WhileRefused({"Mia.xml"}, [&] {
    LogCapture log;
    MultiUserController& store = Start();
    EXPECT_EQ(store.CurrentActiveChildName, "Mia") << "no silent switch to the default child";
    EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
    EXPECT_TRUE(log.contains("'Mia.xml' may not be read", LogLevel::Error));
    EXPECT_TRUE(log.contains("Permission denied", LogLevel::Error));
    ExpectNoRepairClaimed(log);
    store.SetCurrentChildValue("isSoundEnabled", "1", true);
    store.OnWriteReportData("9 + 9", "CommonWords", 0);
    EXPECT_EQ(Fingerprint("Mia.xml"), file) << "nothing is saved over it";
    EXPECT_TRUE(NothingAside());
    // Renaming her would leave her document behind under the old name: refused, and told.
    store.OnEditUserDetails("Mila", "Mia");
    EXPECT_EQ(store.TakeFailureForParents(), std::optional<std::string>("Not saved: the app may not use its files."));
    EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
  });
  ASSERT_TRUE(checked);
  EXPECT_EQ(read("Mia.xml"), before);
  MultiUserController& store = Start();
  EXPECT_EQ(store.CurrentActiveChildName, "Mia");
  EXPECT_EQ(store.GetCurrentChildValueInt("isMusicEnabled"), 1) << "her settings are back";
  EXPECT_EQ(EntryCount(Stored("Mia.xml"), "ReportData"), 5u) << "and her record";
}

TEST_F(ForbiddenDocuments, TheListOfChildrenStaysAndIsNotWrittenOver) {
  TwoChildren();
  const std::string before = read("UserData.xml");
  const auto file = Fingerprint("UserData.xml");
  const bool checked = WhileRefused({"UserData.xml"}, [&] {
    LogCapture log;
    MultiUserController& store = Start();
    EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"})) << "listed from their documents";
    EXPECT_TRUE(log.contains("the list of children may not be read", LogLevel::Error));
    ExpectNoRepairClaimed(log);
    store.OnAddNewUser("Noah", true);
    EXPECT_EQ(store.TakeFailureForParents(), std::optional<std::string>("Not saved: the app may not use its files."));
    EXPECT_FALSE(exists("Noah.xml"));
    EXPECT_EQ(Fingerprint("UserData.xml"), file) << "nothing is saved over it";
    EXPECT_TRUE(NothingAside());
  });
  ASSERT_TRUE(checked);
  EXPECT_EQ(read("UserData.xml"), before);
  MultiUserController& store = Start();
  EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
  EXPECT_EQ(store.CurrentActiveChildName, "Mia");
}

// A folder the app may not write in: every change of the children is refused, says so, and
// leaves every file as it was; the children are read as ever.
TEST_F(ForbiddenDocuments, InAReadOnlyFolderEveryChangeOfTheChildrenIsRefusedAndTold) {
  TwoChildren();
  const std::string list = read("UserData.xml");
  const std::string mia = read("Mia.xml");
  const bool checked = WhileRefused(
      {},
      [&] {
        MultiUserController& store = Start();
        EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
        EXPECT_EQ(store.GetCurrentChildValueInt("isMusicEnabled"), 1);
        const std::optional<std::string> told("Not saved: the app may not use its files.");
        store.OnAddNewUser("Noah", true);
        EXPECT_EQ(store.TakeFailureForParents(), told) << "add";
        store.OnEditUserDetails("Mila", "Mia");
        EXPECT_EQ(store.TakeFailureForParents(), told) << "rename";
        store.OnDeleteXml("Child 1");
        EXPECT_EQ(store.TakeFailureForParents(), told) << "delete";
        EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
        EXPECT_EQ(store.CurrentActiveChildName, "Mia");
      },
      true);
  ASSERT_TRUE(checked);
  EXPECT_EQ(read("UserData.xml"), list);
  EXPECT_EQ(read("Mia.xml"), mia);
  EXPECT_FALSE(exists("Noah.xml"));
  EXPECT_FALSE(exists("Mila.xml"));
}

} // namespace
} // namespace wb::test
