// One copy of the app per data folder: a second copy started on a folder that a running copy holds
// says so and touches nothing there; the folder is free again once the holder ends, however it
// ends; a run on a folder of its own is not held up.
#include "engine/platform/data_directory_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace wb {
namespace {

namespace fs = std::filesystem;

struct AppRun {
  int exit_code = -1;
  std::string errors;
};

// The real binary on a one-line script, with the data folder named.
AppRun run_app(const fs::path& work, const fs::path& data) {
  const fs::path script = work / "quit.script";
  std::ofstream(script) << "wait 1\nquit\n";
  const fs::path errors = work / "errors.txt";
  const std::string command = std::string("'") + WORDBLOOM_APP_BINARY + "' --headless --script '" + script.string() +
                              "' --data-dir '" + data.string() + "' 2>'" + errors.string() + "' >/dev/null";
  AppRun run;
  const int status = std::system(command.c_str());
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

struct DataFolderLockTest : ::testing::Test {
  fs::path work;
  fs::path data;
  void SetUp() override {
    work = fs::temp_directory_path() / ("wordbloom-lock-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    data = work / "data";
  }
  void TearDown() override { fs::remove_all(work); }
};

TEST_F(DataFolderLockTest, ASecondCopyOnAHeldFolderSaysSoAndWritesNothing) {
  {
    Result<std::unique_ptr<DataDirectoryLock>> held = DataDirectoryLock::take(data);
    ASSERT_TRUE(held) << held.error().text();
    AppRun second = run_app(work, data);
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_NE(second.errors.find("Wordbloom is already open on the data folder '" + data.string() + "'"),
              std::string::npos)
        << second.errors;
    EXPECT_TRUE(fs::is_empty(data)) << "the second copy wrote into the folder of the first";
    // A copy on a folder of its own (as every headless run without a folder has) goes ahead.
    AppRun elsewhere = run_app(work, work / "other");
    EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.errors;
  }
  AppRun after = run_app(work, data);
  EXPECT_EQ(after.exit_code, 0) << after.errors;
  EXPECT_TRUE(fs::exists(data / "UserData.xml"));
}

TEST_F(DataFolderLockTest, TheLockIsOneHolderAtATimeAndGoesWithAKilledHolder) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    Result<std::unique_ptr<DataDirectoryLock>> held = DataDirectoryLock::take(data);
    const char told = held ? 'y' : 'n';
    (void)::write(ready[1], &told, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char told = 0;
  ASSERT_EQ(::read(ready[0], &told, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(told, 'y');
  Result<std::unique_ptr<DataDirectoryLock>> refused = DataDirectoryLock::take(data);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, DataDirectoryLock::k_in_use);
  // Killed, it lets nothing go itself: the system does.
  ::kill(holder, SIGKILL);
  int status = 0;
  ::waitpid(holder, &status, 0);
  Result<std::unique_ptr<DataDirectoryLock>> taken = DataDirectoryLock::take(data);
  ASSERT_TRUE(taken) << taken.error().text();
  // While this process holds it, another open of the same folder is refused too.
  Result<std::unique_ptr<DataDirectoryLock>> again = DataDirectoryLock::take(data);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().code, DataDirectoryLock::k_in_use);
}

} // namespace
} // namespace wb
