#pragma once

#include "host/host_paths.h"

#include <filesystem>

// The app's read-only folders as the build made them. A test program is not the program the build
// made, so HostPaths::resolve would look for an installed layout beside it instead.
inline wb::host::HostPaths build_tree_paths() {
  const std::filesystem::path built(WORDBLOOM_BINARY_DIR);
  return {built / "content", built / "resources"};
}
