#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace wb::host {

struct CommandLine;

// Where the app's read-only files are: the content directory (bundles, intro video) and the
// resource folder. A directory named on the command line wins. Otherwise the program the build
// made reads the build tree's, and any other copy of it (an installed one) the layout beside
// itself: <prefix>/bin/wordbloom with <prefix>/share/wordbloom/content and .../resources. An
// installed program so never reads a build tree that happens to be on the same machine.
struct HostPaths {
  std::filesystem::path content_dir;
  std::filesystem::path resource_dir;

  static HostPaths resolve(const CommandLine& command_line);
  // The same choice with the executable's directory given, and the build tree's directories
  // when the executable is the one the build made.
  static HostPaths resolve(const CommandLine& command_line, const std::filesystem::path& executable_dir,
                           const std::optional<HostPaths>& build_tree);
};

} // namespace wb::host
