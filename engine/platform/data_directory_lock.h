#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <memory>

namespace wb {

// A lock on the app's data directory, held for as long as the object lives, so that a second copy
// of the app started on the same directory finds it in use instead of writing beside the first
// (two copies that both change the list of children would each save their own list, and one
// child would drop off it). It is advisory: it keeps out copies of this app, which all ask for
// it. The system lets it go when the process ends, however it ends, so a crashed copy never
// keeps the directory locked.
//
// Each platform brings its own (the desktop locks the directory itself with flock).
class DataDirectoryLock {
public:
  virtual ~DataDirectoryLock() = default;

  // The error code of take() when another running copy holds the lock.
  static constexpr int k_in_use = -1;

  // Makes the directory if it is missing and takes the lock. A failure with code k_in_use when
  // another process holds it; with the system's error number when the directory cannot be made,
  // opened or locked at all (a file system without locks), where the app may go on unlocked.
  static Result<std::unique_ptr<DataDirectoryLock>> take(const std::filesystem::path& directory);
};

} // namespace wb
