#pragma once

#include <filesystem>

namespace wb {

// Where the app keeps its files: a private, writable data directory that only this user can
// enter, and the read-only content directory shipped with the app (content bundles, video).
class Directories {
public:
  virtual ~Directories() = default;
  virtual std::filesystem::path data_directory() const = 0;
  virtual std::filesystem::path content_directory() const = 0;
};

} // namespace wb
