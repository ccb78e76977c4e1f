#pragma once

#include "engine/platform/file_chooser.h"
#include "engine/platform/process_launcher.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// The desktop's file chooser window, shown by the chooser program ("zenity" where it is
// installed), started with an argument vector, never through a shell. The chosen path is the
// program's answer; it reaches the screen from poll(), which the window calls every frame.
class DesktopFileChooser final : public FileChooser {
public:
  static constexpr std::string_view k_default_program = "zenity";

  // program: the chooser's name, looked up in PATH, or a path to it.
  explicit DesktopFileChooser(std::string program = std::string(k_default_program));

  bool available() const override { return m_available; }
  // One request at a time: a second while a chooser is open ends at once with nothing chosen.
  void choose(const FileChoice& request, Done done) override;
  // Delivers the answer of a chooser that has closed.
  void poll();
  // Whether a chooser is open, so that the window keeps polling while nothing else is due.
  bool waiting() const { return m_open; }

  // The chooser's arguments for request: a title, the patterns as one filter, and for a save the
  // name offered. Every text goes in its own argument after its option's '=', so none can become
  // an option of its own.
  static std::vector<std::string> command_line(std::string_view program, const FileChoice& request);
  // The path in a chooser's answer: the output up to its final line break, when the program
  // ended with 0 and the text names an absolute path; nothing when the parent cancelled.
  static std::optional<std::filesystem::path> chosen_path(const ProcessLauncher::Answer& answer);
  // Whether program names an executable file, directly or through PATH.
  static bool program_found(std::string_view program);

private:
  std::string m_program;
  bool m_available = false;
  bool m_open = false;
  ProcessLauncher m_launcher;
};

} // namespace wb
