#pragma once

#include "engine/core/result.h"
#include "engine/testing/power_cut_model.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wb {

// Stops a piece of work right after each of its file operations, each time in a child process of
// the test, so that the test can look at the disk as that stop left it. A stop is either a kill
// (the disk as the system shows it: every call that was done) or a power cut (as PowerCutModel
// leaves it: only what was synced for certain, and any of the states between that and the kill).
// The work runs the real code; only the file operations of write_private_file are watched.
class CrashSweep {
public:
  using Work = std::function<void()>;

  struct PowerCut {
    size_t kept_name_changes = 0;
    PowerCutModel::UnsyncedBytes unsynced = PowerCutModel::UnsyncedBytes::Lost;
  };
  // Right after call number `call` (from 1), killed, or with the power cut as `cut` says.
  struct Point {
    size_t call = 0;
    std::optional<PowerCut> cut;
    std::string describe() const;
  };
  struct Plan {
    // The file operations of one whole run of the work.
    size_t calls = 0;
    // Every distinct stop of the work: a kill after each call, and after each call every power
    // cut that leaves the disk otherwise than the kill.
    std::vector<Point> points;
    // Each contents that the work gave a name by a rename, in order.
    std::vector<std::pair<std::filesystem::path, std::string>> versions;
  };

  // Writes take at most this many bytes at a time, so that a stop also falls between the pieces
  // of one write. 0: whole writes.
  explicit CrashSweep(size_t write_limit = 0) : m_write_limit(write_limit) {}

  // Runs the work to its end in a child process and plans the stops of it.
  Result<Plan> plan(const Work& work) const;
  // Runs the work in a child process that stops at `point`; a failure when it did not stop there.
  Result<void> stop_at(const Work& work, const Point& point) const;

private:
  size_t m_write_limit = 0;
};

} // namespace wb
