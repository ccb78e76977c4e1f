#pragma once

#include "engine/core/result.h"
#include "engine/ui/reference_screen.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wb::host {

// What the wordbloom executable was asked to do, from its arguments:
//   wordbloom [--fullscreen] [--screen WxH] [--data-dir DIR] [--content-dir DIR] [--resources DIR]
//             [--seed N] [--sample] [--installed-packages LIST]
//   wordbloom --headless --script FILE [--trace FILE] [--screen WxH] [--data-dir DIR] ... [--seed N] [--sample]
//             [--installed-packages LIST] [--offline] [--desktop]
//   wordbloom --headless --monkey EVENTS [--seed N] [--data-dir DIR] [--trace FILE] [--screen WxH] ...
//   wordbloom --play-video FILE         (the video player alone, for trying a video)
//   wordbloom --help | --version
struct CommandLine {
  enum class Mode { Window, Headless, PlayVideo, Help, Version };
  static constexpr int k_default_width = static_cast<int>(k_reference_screen.x);
  static constexpr int k_default_height = static_cast<int>(k_reference_screen.y);

  Mode mode = Mode::Window;
  bool fullscreen = false;
  // Runs the host's sample screen instead of the app.
  bool sample = false;
  int screen_width = k_default_width;
  int screen_height = k_default_height;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> content_dir;
  std::optional<std::filesystem::path> resource_dir;
  // Seeds the one generator of every random draw, so that a run can be repeated.
  std::optional<std::uint32_t> seed;
  std::filesystem::path script;
  // Headless only: a random user plays this many events instead of a script (see Monkey).
  std::optional<std::int64_t> monkey_events;
  std::optional<std::filesystem::path> trace;
  std::filesystem::path video;
  // The Android packages the desktop stand-in reports installed (none unless named).
  std::vector<std::string> installed_packages;
  // Headless only: the network reports no connection. The window asks the machine's interfaces.
  bool offline = false;
  // Headless only: the run plays the desktop window's platform instead of a phone's: rating opens
  // the store's web page and a share is copied to the clipboard.
  bool desktop = false;
  // The language of the parents' texts ("de", "pt_BR"), before the system's locale settings.
  std::optional<std::string> language;

  // The arguments after the program name, or a failure that says what was wrong.
  static Result<CommandLine> parse(std::span<const std::string_view> args);
  // The text of --help: every option, one line each.
  static std::string usage();
  // The text of --version.
  static std::string version();
};

// Parses the monkey's budget: a decimal whole number of events from 1 to k_max_monkey_events.
constexpr std::int64_t k_max_monkey_events = 1'000'000'000;
std::optional<std::int64_t> parse_event_count(std::string_view text);

// Parses a seed: a decimal whole number from 0 to 4294967295.
std::optional<std::uint32_t> parse_seed(std::string_view text);

// Parses "WxH" with both sides whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> parse_screen_size(std::string_view text);
// Parses comma-separated Android package names (letters, digits, '_' and '.'; blanks around a
// name are ignored; the empty text is no package).
std::optional<std::vector<std::string>> parse_package_names(std::string_view text);

} // namespace wb::host
