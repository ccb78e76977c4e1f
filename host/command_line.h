#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wb::host {

// What the wordbloom executable was asked to do, from its arguments:
//   wordbloom [--fullscreen] [--screen WxH] [--data-dir DIR] [--content-dir DIR] [--resources DIR] [--sample]
//             [--installed-packages LIST]
//   wordbloom --headless --script FILE [--trace FILE] [--screen WxH] [--data-dir DIR] ... [--sample]
//             [--installed-packages LIST] [--offline]
//   wordbloom --play-video FILE         (the video player alone, for trying a video)
struct CommandLine {
  enum class Mode { Window, Headless, PlayVideo, Help };
  static constexpr int k_default_width = 1136;
  static constexpr int k_default_height = 640;

  Mode mode = Mode::Window;
  bool fullscreen = false;
  // Runs the host's sample screen instead of the app.
  bool sample = false;
  int screen_width = k_default_width;
  int screen_height = k_default_height;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> content_dir;
  std::optional<std::filesystem::path> resource_dir;
  std::filesystem::path script;
  std::optional<std::filesystem::path> trace;
  std::filesystem::path video;
  // The Android packages the desktop stand-in reports installed (none unless named).
  std::vector<std::string> installed_packages;
  // Headless only: the network reports no connection. The window asks the machine's interfaces.
  bool offline = false;

  struct Result;
  // The arguments after the program name. On a mistake, error says what was wrong.
  static Result parse(std::span<const std::string_view> args);
  static std::string usage();
};

struct CommandLine::Result {
  CommandLine command_line;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Parses "WxH" with both sides whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> parse_screen_size(std::string_view text);
// Parses comma-separated Android package names (letters, digits, '_' and '.'; blanks around a
// name are ignored; the empty text is no package).
std::optional<std::vector<std::string>> parse_package_names(std::string_view text);

} // namespace wb::host
