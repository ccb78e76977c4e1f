#pragma once

#include <filesystem>
#include <optional>

namespace wb::host {

struct CommandLine;

// Where the app's read-only files are: the content directory (bundles, intro video) and the
// resource folder. A directory named on the command line wins; otherwise the build tree's, as
// this build made them; otherwise an installed layout beside the executable
// (<prefix>/bin/wordbloom with <prefix>/share/wordbloom/content and .../resources).
struct HostPaths {
  std::filesystem::path content_dir;
  std::filesystem::path resource_dir;

  static HostPaths resolve(const CommandLine& command_line);
};

} // namespace wb::host
