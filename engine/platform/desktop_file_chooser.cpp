/*
 * Runs an outside chooser program and turns its exit status and output into one path or nothing.
 * choose() launches it and marks a chooser as open; poll() then reaps the finished process, whose
 * callback clears the mark and passes the path on. The program is looked for once, at
 * construction, so one installed later goes unnoticed.
 */
#include "engine/platform/desktop_file_chooser.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <unistd.h>

namespace wb {

DesktopFileChooser::DesktopFileChooser(std::string program)
    : m_program(std::move(program)), m_available(program_found(m_program)) {}

bool DesktopFileChooser::program_found(std::string_view program) {
  if (program.empty()) return false;
  auto executable = [](const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0;
  };
  if (program.find('/') != std::string_view::npos) return executable(std::filesystem::path(program));
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    // In "/usr/bin:/bin" the colon is at 8, so this takes "/usr/bin" and 9 characters are dropped
    // below. For the last entry colon is npos and the whole rest is taken.
    std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && executable(std::filesystem::path(dir) / program)) return true;
    // Must come before the removal: npos + 1 wraps to 0, which would drop nothing and loop
    // forever.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

std::vector<std::string> DesktopFileChooser::command_line(std::string_view program, const FileChoice& request) {
  std::vector<std::string> argv = {std::string(program), "--file-selection"};
  if (!request.title.empty()) argv.push_back("--title=" + request.title);
  if (request.save) {
    argv.push_back("--save");
    argv.push_back("--confirm-overwrite");
    if (!request.suggested_name.empty()) argv.push_back("--filename=" + request.suggested_name);
  }
  if (!request.patterns.empty()) {
    std::string filter;
    // The patterns "*.png" and "*.jpg" become "*.png *.jpg".
    for (const auto& pattern : request.patterns) filter += (filter.empty() ? "" : " ") + pattern;
    argv.push_back("--file-filter=" + filter);
  }
  return argv;
}

std::optional<std::filesystem::path> DesktopFileChooser::chosen_path(const ProcessLauncher::Answer& answer) {
  if (answer.exit_status != 0) return std::nullopt;
  std::string text = answer.output;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  // One path: a second line, a NUL or a relative name is not an answer the chooser gives.
  if (text.empty() || text.front() != '/' || text.find('\n') != std::string::npos ||
      text.find('\0') != std::string::npos)
    return std::nullopt;
  return std::filesystem::path(text);
}

void DesktopFileChooser::choose(const FileChoice& request, Done done) {
  if (!m_available || m_open) {
    if (done) done(std::nullopt);
    return;
  }
  m_open = true;
  Result<void> started = m_launcher.launch_for_answer(
      command_line(m_program, request), [this, done](const ProcessLauncher::Answer& answer) {
        // Cleared before done runs, so that a choose() made from inside done is not turned away as
        // a second request.
        m_open = false;
        auto path = chosen_path(answer);
        // Status 1 is how zenity reports a cancel, so only higher ones are logged.
        if (!path && answer.exit_status > 1)
          log_warning("file chooser: '{}' ended with status {}", m_program, answer.exit_status);
        if (done) done(path);
      });
  if (!started) {
    log_warning("file chooser: {}", started.error().message);
    m_open = false;
    if (done) done(std::nullopt);
  }
}

void DesktopFileChooser::poll() {
  if (m_open) m_launcher.reap_finished();
}

} // namespace wb
