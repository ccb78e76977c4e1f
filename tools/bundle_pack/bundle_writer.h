#pragma once

#include <string>
#include <vector>

namespace wb::tools {

struct BundleEntry {
  std::string asset_name;
  std::string file;
};

// Reads "asset name<TAB>file" lines. Throws std::runtime_error naming the file and line.
std::vector<BundleEntry> read_bundle_list(const std::string& path);

// Writes the bundle atomically. Throws std::runtime_error for a missing or empty file, a repeated
// asset name or a zip error; the previous bundle, if any, is then left as it was.
void write_bundle(const std::string& output, const std::vector<BundleEntry>& entries);

} // namespace wb::tools
