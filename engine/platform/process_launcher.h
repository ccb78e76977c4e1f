#pragma once

#include "engine/core/result.h"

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

  // Collects children that have ended, without blocking.
  void reap_finished();
  // Blocks until every child has ended (tests, and hosts that want a clean shutdown).
  void wait_for_all();
  size_t running_count() const { return m_children.size(); }

private:
  struct Child {
    pid_t pid;
    std::string program;
  };
  bool collect(const Child& child, int wait_flags);

  std::vector<Child> m_children;
};

} // namespace wb
