// A save interrupted at any moment, by a crash or by a failing write, must leave the previously
// saved file whole. The store runs in a child process that is killed or starved of disk space.
#include "engine/assets/preference_store.h"
#include "engine/platform/private_files.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wb {
namespace {

// Large enough that a save takes a while, so that kills land in the middle of one.
std::string blob_for(std::int32_t counter) {
  std::string blob = "#" + std::to_string(counter) + "\n";
  while (blob.size() < 256 * 1024) blob += blob;
  return blob;
}

std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int leftover_temporaries(const std::filesystem::path& directory) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().find(k_temporary_file_infix) != std::string::npos) ++count;
  }
  return count;
}

// Saves ever higher counters with matching blobs, reporting each finished save on the pipe.
[[noreturn]] void save_forever(const std::filesystem::path& directory, int report_fd) {
  PreferenceStore store(directory);
  for (std::int32_t counter = store.get_int("counter", 0) + 1; counter < 100'000; ++counter) {
    store.set_int("counter", counter);
    store.set_text("blob", blob_for(counter));
    if (!store.save()) _exit(2);
    char done = 1;
    if (::write(report_fd, &done, 1) != 1) _exit(3);
  }
  _exit(0);
}

class PreferenceCrashTest : public ::testing::Test {
protected:
  std::filesystem::path directory() const { return m_directories.data_directory(); }
  FakeDirectories m_directories;
  LogCapture m_log;
};

TEST_F(PreferenceCrashTest, KillsAtRandomMomentsLeaveTheLastSavedValuesReadable) {
  std::mt19937 random(20240611);
  int interrupted_saves = 0;
  std::int32_t acknowledged = 0;
  for (int round = 0; round < 25; ++round) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      save_forever(directory(), report[1]);
    }
    ::close(report[1]);
    int saves = std::uniform_int_distribution<int>(1, 4)(random);
    for (int i = 0; i < saves; ++i) {
      char done = 0;
      ASSERT_EQ(::read(report[0], &done, 1), 1) << "the saving child stopped early";
    }
    acknowledged += saves;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(report[0]);
    interrupted_saves += leftover_temporaries(directory());

    PreferenceStore store(directory());
    std::int32_t counter = store.get_int("counter", -1);
    EXPECT_GE(counter, acknowledged) << "a save that returned is on the disk";
    EXPECT_EQ(store.get_text("blob", ""), blob_for(counter)) << "counter and blob come from the same save";
    ASSERT_FALSE(m_log.contains("preferences", LogLevel::Error)) << "round " << round;
    acknowledged = counter;
  }
  EXPECT_EQ(leftover_temporaries(directory()), 0) << "opening the store sweeps away what a kill left";
  std::cout << "[ info ] " << interrupted_saves << " of 25 kills landed inside a save\n";
}

TEST_F(PreferenceCrashTest, AWriteThatFailsMidwayLeavesThePreviousFileIntact) {
  {
    PreferenceStore store(directory());
    store.set_text("CurrentActiveChild", "Mia");
    ASSERT_TRUE(store.save());
  }
  auto file = directory() / PreferenceStore::k_file_name;
  std::string before = read(file);

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore store(directory());
    store.set_text("CurrentActiveChild", "Noah");
    store.set_text("blob", blob_for(1) + blob_for(2));
    // Files may grow to 64 KiB only: the write of the new file fails part of the way through.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64 * 1024;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    bool saved = store.save().ok();
    _exit(saved ? 2 : store.has_unsaved_changes() ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the save claimed success; 3: the changes were dropped";
  EXPECT_EQ(read(file), before);
  EXPECT_EQ(leftover_temporaries(directory()), 0) << "a failed write removes its temporary file";
  EXPECT_EQ(PreferenceStore(directory()).get_text("CurrentActiveChild", ""), "Mia");
}

} // namespace
} // namespace wb
