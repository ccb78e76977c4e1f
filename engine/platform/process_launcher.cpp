#include "engine/platform/process_launcher.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace wb {

namespace {

// The child starts with default signal handling and nothing blocked, whatever the host changed
// for itself (an ignored SIGPIPE, for one, would otherwise be inherited).
struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

} // namespace

ProcessLauncher::~ProcessLauncher() {
  // Never block the app's exit on a helper; whatever still runs is adopted by the system. Nothing
  // is logged here: at exit the log itself may already be gone.
  for (const auto& child : m_children) waitpid(child.pid, nullptr, WNOHANG);
}

Result<void> ProcessLauncher::launch(const std::vector<std::string>& argv) {
  reap_finished();
  if (argv.empty() || argv.front().empty()) return failure("process: nothing to start");
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

#ifdef __EMSCRIPTEN__
  // A web page starts no processes: links and shares go through the browser's own services.
  return failure(format("process: cannot start '{}' in a browser", argv.front()));
#else
  SpawnAttributes attributes;
  pid_t pid = 0;
  int error = posix_spawnp(&pid, pointers[0], nullptr, &attributes.attributes, pointers.data(), environ);
  if (error != 0)
    return Error{{}, 0, format("process: cannot start '{}': {}", argv.front(), std::strerror(error)), error};
  m_children.push_back({pid, argv.front()});
  return {};
#endif
}

bool ProcessLauncher::collect(const Child& child, int wait_flags) {
  int status = 0;
  pid_t result = 0;
  do {
    result = waitpid(child.pid, &status, wait_flags);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return false; // still running
  if (result < 0) return true;   // already collected elsewhere (SIGCHLD ignored by the host)
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    log_warning("process: '{}' exited with status {}", child.program, WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    log_warning("process: '{}' ended by signal {}", child.program, WTERMSIG(status));
  }
  return true;
}

void ProcessLauncher::reap_finished() {
  std::erase_if(m_children, [this](const Child& child) { return collect(child, WNOHANG); });
}

void ProcessLauncher::wait_for_all() {
  for (const auto& child : m_children) collect(child, 0);
  m_children.clear();
}

} // namespace wb
