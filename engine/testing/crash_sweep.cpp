/*
 * Runs a piece of work in forked children to see how it can be stopped after each of its file
 * calls. plan lets the work run to its end once, collects the possible stops and the file versions
 * the model knows, and gets them back from the child through a pipe as a byte report. stop_at runs
 * the work again in a new child, applies the power cut if the point has one, and kills the child
 * after the chosen call. A call number means the same stop in both runs only if the work repeats
 * its file calls in the same order.
 */
#include "engine/testing/crash_sweep.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/testing/faulty_file_operations.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace wb {

namespace {

using UnsyncedBytes = PowerCutModel::UnsyncedBytes;

// Exit codes of a child that did not stop where it was meant to.
constexpr int k_work_ended = 3;
constexpr int k_work_threw = 4;
constexpr int k_report_failed = 5;

// A child's report to the test: numbers and texts, each text preceded by its length.
struct Report {
  std::string bytes;
  // The bytes go out in the machine's own order, which suits a reader that is the parent of the
  // same program.
  void number(std::uint64_t value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  // A text of 3 characters takes 11 bytes: 8 for the length and 3 for itself.
  void text(const std::string& value) {
    number(value.size());
    bytes += value;
  }
};

struct ReportReader {
  // A view, so the buffer behind it must outlive the reader.
  std::string_view bytes;
  // Once set it stays set, so a caller can read several values and check it once at the end.
  bool failed = false;
  std::uint64_t number() {
    std::uint64_t value = 0;
    if (bytes.size() < sizeof value) {
      failed = true;
      return 0;
    }
    // Copied rather than cast, because texts of odd length leave later numbers unaligned.
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return value;
  }
  std::string text() {
    std::uint64_t size = number();
    // The length is compared with what is left before it is used, so a damaged one ends in a
    // failure instead of a huge copy.
    if (failed || bytes.size() < size) {
      failed = true;
      return {};
    }
    std::string value(bytes.substr(0, size));
    bytes.remove_prefix(size);
    return value;
  }
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too; repeating it could loop forever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::string read_all(int fd) {
  std::string bytes;
  char piece[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    // The end of the data shows once every write end of the pipe is closed. A read error also
    // returns what came so far, and read_plan rejects a report that was cut short.
    if (got <= 0) return bytes;
    bytes.append(piece, static_cast<size_t>(got));
  }
}

// The stops after one call: the kill, then every power cut that differs from it.
void add_points(std::vector<CrashSweep::Point>& points, size_t call, const PowerCutModel& model) {
  points.push_back({call, std::nullopt});
  const bool unsynced = model.has_unsynced_bytes();
  // With 2 pending name changes and unsynced bytes there are 3 times 3 combinations, less the one
  // equal to the kill: 8 cuts, or 9 points with the kill. Without unsynced bytes it is 2 cuts and
  // the kill.
  for (size_t kept = 0; kept <= model.pending_name_changes(); ++kept) {
    for (UnsyncedBytes bytes : {UnsyncedBytes::Lost, UnsyncedBytes::Torn, UnsyncedBytes::Kept}) {
      // With nothing unsynced the three choices leave the same disk, so one of them stands for
      // all.
      if (!unsynced && bytes != UnsyncedBytes::Kept) continue;
      // All name changes and all bytes kept is what the kill leaves.
      if (kept == model.pending_name_changes() && bytes == UnsyncedBytes::Kept) continue;
      points.push_back({call, CrashSweep::PowerCut{kept, bytes}});
    }
  }
}

// The order of the fields is the format: read_plan must read them in exactly this order.
Report describe_plan(const FaultyFileOperations& files, const PowerCutModel& model,
                     const std::vector<CrashSweep::Point>& points) {
  Report report;
  report.number(files.calls().size());
  report.number(points.size());
  for (const CrashSweep::Point& point : points) {
    report.number(point.call);
    // A plain kill writes zeros for the cut, so each point takes four numbers.
    report.number(point.cut ? 1 : 0);
    report.number(point.cut ? point.cut->kept_name_changes : 0);
    report.number(point.cut ? static_cast<std::uint64_t>(point.cut->unsynced) : 0);
  }
  report.number(model.versions().size());
  for (const auto& [name, bytes] : model.versions()) {
    report.text(name.string());
    report.text(bytes);
  }
  return report;
}

Result<CrashSweep::Plan> read_plan(std::string_view bytes) {
  ReportReader reader{bytes};
  CrashSweep::Plan plan;
  plan.calls = reader.number();
  // The check of failed ends the loop when the bytes run out, however large a damaged count is.
  for (std::uint64_t n = reader.number(); n > 0 && !reader.failed; --n) {
    CrashSweep::Point point{reader.number(), std::nullopt};
    bool cut = reader.number() != 0;
    size_t kept = reader.number();
    auto unsynced = static_cast<UnsyncedBytes>(reader.number());
    if (cut) point.cut = CrashSweep::PowerCut{kept, unsynced};
    plan.points.push_back(point);
  }
  for (std::uint64_t n = reader.number(); n > 0 && !reader.failed; --n) {
    // Read in a statement of its own, because the order in which function arguments are evaluated
    // is not fixed and the name comes first in the report.
    std::string name = reader.text();
    plan.versions.emplace_back(name, reader.text());
  }
  // Bytes left over mean that writer and reader disagree, so they count as damage as well.
  if (reader.failed || !reader.bytes.empty()) return failure("the plan of the crash sweep came back damaged");
  return plan;
}

// Turns a wait status into a phrase that the callers put after a subject such as "the work".
std::string describe_status(int status) {
  if (WIFSIGNALED(status)) return format("was ended by signal {}", WTERMSIG(status));
  if (!WIFEXITED(status)) return "stopped oddly";
  switch (WEXITSTATUS(status)) {
  case k_work_ended: return "ended its work before the stop";
  case k_work_threw: return "threw out of its work";
  case k_report_failed: return "could not report";
  default: return format("exited with {}", WEXITSTATUS(status));
  }
}

// The work's log would say the same lines once for every stop; what the test judges is the disk.
void silence_log() {
  Log::set_sink([](LogLevel, std::string_view) {});
}

// The child's disk: the file calls counted and modelled, writes cut to the sweep's size, syncs
// left to the model, and the log silenced.
struct ChildDisk {
  FaultyFileOperations files;
  PowerCutModel model;
  explicit ChildDisk(size_t write_limit) {
    silence_log();
    files.attach(&model);
    files.limit_writes_to(write_limit);
    files.pretend_syncs();
  }
};

// Runs the work in the child; a work that throws ends the child at once.
void run_work(const CrashSweep::Work& work) {
  // An exception let out here would unwind into the caller's code inside the child, and a second
  // copy of the test would carry on.
  try {
    work();
  } catch (...) {
    ::_exit(k_work_threw);
  }
}

// Runs `child` in a child process, which must not return; the test waits for it.
template <class Child> int run_child(Child child) {
  // Empties the output buffers before the fork, so the child holds no copy of pending text that it
  // could print again.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  // Stands for a failed fork; errno still tells the reason to the caller.
  if (pid < 0) return -1;
  if (pid == 0) child();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

} // namespace

std::string CrashSweep::Point::describe() const {
  if (!cut) return format("killed after call {}", call);
  // Indexed by the value of the cut's UnsyncedBytes, so the texts must stay in the order of that
  // enumeration.
  constexpr const char* k_bytes[] = {"lost", "torn", "kept"};
  return format("power cut after call {}, {} pending name changes kept, unsynced bytes {}", call,
                cut->kept_name_changes, k_bytes[static_cast<int>(cut->unsynced)]);
}

Result<CrashSweep::Plan> CrashSweep::plan(const Work& work) const {
  int channel[2];
  if (::pipe(channel) != 0) return failure(format("no pipe for the crash sweep: {}", std::strerror(errno)));
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return failure(format("cannot fork for the crash sweep: {}", std::strerror(errno)));
  if (pid == 0) {
    ::close(channel[0]);
    ChildDisk disk(m_write_limit);
    std::vector<Point> points;
    // The points gather in the child's own memory, which is why they have to travel back as a
    // report.
    disk.files.after_each([&](size_t call) { add_points(points, call, disk.model); });
    run_work(work);
    // Detached before the report is made, so no later call can add a point.
    disk.files.after_each(nullptr);
    ::_exit(write_all(channel[1], describe_plan(disk.files, disk.model, points).bytes) ? 0 : k_report_failed);
  }
  ::close(channel[1]);
  // The pipe is drained before the wait: a child whose report is larger than the pipe's buffer
  // would block in its write and not end. The parent's own write end is closed by now, or this
  // read would not see the end.
  std::string bytes = read_all(channel[0]);
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return failure("the whole run of the work " + describe_status(status));
  return read_plan(bytes);
}

Result<void> CrashSweep::stop_at(const Work& work, const Point& point) const {
  int status = run_child([&] {
    ChildDisk disk(m_write_limit);
    disk.files.after_each([&](size_t call) {
      // The work runs on normally until the chosen call has been made. The cut then changes the
      // disk first, and SIGKILL, which cannot be caught, ends the child before any cleanup.
      if (call != point.call) return;
      if (point.cut) disk.model.cut_power(point.cut->kept_name_changes, point.cut->unsynced);
      ::kill(::getpid(), SIGKILL);
    });
    run_work(work);
    ::_exit(k_work_ended);
  });
  if (status == -1) return failure(format("cannot fork for the crash sweep: {}", std::strerror(errno)));
  // Death by SIGKILL is the one expected ending. A work that makes fewer calls than point.call
  // exits with k_work_ended and is reported as a failure.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {};
  return failure(format("the work {} ({})", describe_status(status), point.describe()));
}

} // namespace wb
