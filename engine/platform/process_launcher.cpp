#include "engine/platform/process_launcher.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
  for (const auto& child : m_children) {
    waitpid(child.pid, nullptr, WNOHANG);
    if (child.output_fd >= 0) close(child.output_fd);
  }
}

Result<void> ProcessLauncher::launch(const std::vector<std::string>& argv) {
  reap_finished();
  Child child;
  WB_TRY(spawn(argv, child));
  m_children.push_back(std::move(child));
  return {};
}

Result<void> ProcessLauncher::launch_for_answer(const std::vector<std::string>& argv, Answered answered) {
  reap_finished();
  Child child;
  child.answered = std::move(answered);
  WB_TRY(spawn(argv, child));
  m_children.push_back(std::move(child));
  return {};
}

Result<void> ProcessLauncher::spawn(const std::vector<std::string>& argv, Child& child) {
  if (argv.empty() || argv.front().empty()) return failure("process: nothing to start");
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

#ifdef __EMSCRIPTEN__
  // A web page starts no processes: links and shares go through the browser's own services.
  (void)child;
  return failure(format("process: cannot start '{}' in a browser", argv.front()));
#else
  SpawnAttributes attributes;
  int ends[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (child.answered) {
    // Both ends close on exec; the child's copy of the write end becomes its standard output.
    if (pipe2(ends, O_CLOEXEC) != 0) {
      const int error = errno;
      posix_spawn_file_actions_destroy(&actions);
      return Error{{}, 0, format("process: cannot start '{}': {}", argv.front(), std::strerror(error)), error};
    }
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  int error = posix_spawnp(&pid, pointers[0], &actions, &attributes.attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (ends[1] >= 0) close(ends[1]);
  if (error != 0) {
    if (ends[0] >= 0) close(ends[0]);
    return Error{{}, 0, format("process: cannot start '{}': {}", argv.front(), std::strerror(error)), error};
  }
  if (ends[0] >= 0) fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  child.pid = pid;
  child.program = argv.front();
  child.output_fd = ends[0];
  return {};
#endif
}

void ProcessLauncher::read_output(Child& child) {
  if (child.output_fd < 0) return;
  char piece[4096];
  for (;;) {
    ssize_t n = read(child.output_fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The end of the output, or nothing more for now (EAGAIN); a failed read ends it as well.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        close(child.output_fd);
        child.output_fd = -1;
      }
      return;
    }
    // What goes beyond the cap is read and dropped, so the program never blocks on a full pipe.
    size_t room = k_max_answer_bytes - std::min(k_max_answer_bytes, child.output.size());
    child.output.append(piece, std::min(room, static_cast<size_t>(n)));
  }
}

bool ProcessLauncher::collect(Child& child, int wait_flags) {
  read_output(child);
  int status = 0;
  pid_t result = 0;
  do {
    result = waitpid(child.pid, &status, wait_flags);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return false; // still running
  if (child.answered) {
    read_output(child);
    if (child.output_fd >= 0) close(child.output_fd);
    child.output_fd = -1;
    Answer answer;
    if (result > 0 && WIFEXITED(status)) answer.exit_status = WEXITSTATUS(status);
    answer.output = std::move(child.output);
    // The answer is the caller's to judge: a chooser that was cancelled exits with 1.
    Answered answered = std::move(child.answered);
    answered(answer);
    return true;
  }
  if (result < 0) return true; // already collected elsewhere (SIGCHLD ignored by the host)
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    log_warning("process: '{}' exited with status {}", child.program, WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    log_warning("process: '{}' ended by signal {}", child.program, WTERMSIG(status));
  }
  return true;
}

void ProcessLauncher::reap_finished() {
  // An answer may start another program (a chooser asked again); those join after this sweep.
  std::vector<Child> children = std::move(m_children);
  m_children.clear();
  std::erase_if(children, [this](Child& child) { return collect(child, WNOHANG); });
  for (auto& started : m_children) children.push_back(std::move(started));
  m_children = std::move(children);
}

void ProcessLauncher::wait_for_all() {
  std::vector<Child> children = std::move(m_children);
  m_children.clear();
  for (auto& child : children) {
    if (child.output_fd >= 0) fcntl(child.output_fd, F_SETFL, fcntl(child.output_fd, F_GETFL) & ~O_NONBLOCK);
    collect(child, 0);
  }
}

} // namespace wb
