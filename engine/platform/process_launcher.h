#pragma once

#include "engine/core/result.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wb {

// Starts helper programs (the desktop's link opener, the print command) without a shell: every
// argument reaches the program exactly as given, so no text inside one can become a command or an
// option of the shell. The launcher does not wait; it collects finished children on later calls
// and logs the ones that failed. A program that cannot be started at all is the caller's to report.
class ProcessLauncher {
public:
  ProcessLauncher() = default;
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;
  ~ProcessLauncher();

  // argv[0] is looked up in PATH. The Error says why the program could not be started.
  Result<void> launch(const std::vector<std::string>& argv);

  // What a program that was asked for an answer (a file chooser's chosen path) printed, and how it
  // ended: its exit status, or -1 when a signal ended it.
  struct Answer {
    int exit_status = -1;
    std::string output;
  };
  using Answered = std::function<void(const Answer&)>;
  // Starts argv as launch() does, with its standard output read into an Answer (at most
  // k_max_answer_bytes of it); answered is called from reap_finished() once the program has ended.
  // The Error says why the program could not be started; answered is then never called.
  Result<void> launch_for_answer(const std::vector<std::string>& argv, Answered answered);
  static constexpr size_t k_max_answer_bytes = 64 * 1024;

  // Collects children that have ended, without blocking.
  void reap_finished();
  // Blocks until every child has ended (tests, and hosts that want a clean shutdown).
  void wait_for_all();
  size_t running_count() const { return m_children.size(); }

private:
  struct Child {
    pid_t pid;
    std::string program;
    int output_fd = -1; // the read end of the program's standard output, for an answer
    Answered answered;
    std::string output;
  };
  Result<void> spawn(const std::vector<std::string>& argv, Child& child);
  bool collect(Child& child, int wait_flags);
  static void read_output(Child& child);

  std::vector<Child> m_children;
};

} // namespace wb
