#include "tests/profiles/profile_fixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using wb::test::ProfileTest;

namespace {

// A child process that saves both documents over and over, reporting each finished pair of saves
// with one byte on a pipe, until it is killed.
[[noreturn]] void save_until_killed(MultiUserController& store, int report_fd, std::int32_t first) {
  for (std::int32_t n = first;; ++n) {
    store.OnWriteReportData("kill test", "CommonWords", n);
    store.ToSetBoolValuesOfUsers("");
    char done = 1;
    if (::write(report_fd, &done, 1) != 1) ::_exit(1);
  }
}

struct Writer {
  pid_t pid = -1;
  int fd = -1;
  ~Writer() { stop(); }
  void stop() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
  // Reads finished saves until `count` have been reported (or the pipe ends); returns how many.
  int wait_for(int count) const {
    int seen = 0;
    char done = 0;
    while (seen < count && ::read(fd, &done, 1) == 1) ++seen;
    return seen;
  }
};

} // namespace

TEST_F(ProfileTest, KillingTheProcessInTheMiddleOfSavesNeverLeavesAnUnreadableDocument) {
  MultiUserController* store = &Start();
  store->OnAddNewUser("Mia", true);
  std::mt19937 random(20250303);
  for (int round = 0; round < 16; ++round) {
    const std::int32_t first = (round + 1) * 100000;
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    Writer writer;
    writer.pid = ::fork();
    ASSERT_GE(writer.pid, 0);
    if (writer.pid == 0) {
      ::close(pipe_fds[0]);
      save_until_killed(*store, pipe_fds[1], first);
    }
    ::close(pipe_fds[1]);
    writer.fd = pipe_fds[0];
    int reported = writer.wait_for(1 + round % 4);
    ASSERT_GT(reported, 0);
    // A different moment of the next pair of saves each round: most of a save is the flush.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    writer.stop();
    reported += writer.wait_for(1000000);
    ::close(writer.fd);

    for (const auto& entry : std::filesystem::directory_iterator(data())) {
      std::string name = entry.path().filename().string();
      if (!name.ends_with(".xml")) continue;
      XmlDocument document;
      EXPECT_NO_THROW(document = Stored(name)) << name << " in round " << round;
      EXPECT_TRUE(document) << name << " in round " << round;
    }
    // Every save that had finished when the process died is on the disk.
    XmlDocument mia = Stored("Mia.xml");
    ASSERT_TRUE(mia);
    int last = mia.root().child("ReportData").last_child().attribute("Retry").as_int();
    EXPECT_GE(last, first + reported - 1) << "round " << round;
    EXPECT_EQ(StoredEntries().size(), 2u);
  }
  // The next start sweeps the temporary files that the killed saves left.
  store = &Restart(*store);
  for (const auto& entry : std::filesystem::directory_iterator(data()))
    EXPECT_EQ(entry.path().filename().string().find(".xml.tmp-"), std::string::npos) << entry.path();
  EXPECT_EQ(store->CurrentActiveChildName, "Mia");
}
