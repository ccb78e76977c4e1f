#include "engine/platform/file_operations.h"
#include "engine/platform/private_files.h"
#include "engine/testing/crash_sweep.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/faulty_file_operations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>

namespace wb {
namespace {

using Kind = FaultyFileOperations::Kind;

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> names_in(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// Replaces a file the careless way: no sync of the file, none of the directory.
void write_carelessly(const std::filesystem::path& file, std::string_view contents) {
  FileOperations& files = FileOperations::current();
  // create_unique fills in the X's in place, so this string must be mutable, and the rename below
  // relies on it holding the real name by then.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  int fd = files.create_unique(temporary.data(), O_CLOEXEC);
  // A write may take fewer bytes than offered. Each pass drops what was taken, so after 6 bytes of
  // "new contents" the next call offers "ntents".
  while (!contents.empty()) {
    ssize_t written = files.write(fd, contents.data(), contents.size());
    if (written <= 0) break;
    contents.remove_prefix(static_cast<size_t>(written));
  }
  files.close(fd);
  files.rename(temporary.c_str(), file.c_str());
}

class CrashSweepTest : public ::testing::Test {
protected:
  std::filesystem::path directory() const { return m_directories.data_directory(); }
  std::filesystem::path file() const { return directory() / "list.xml"; }
  void put_old() const { std::ofstream(file(), std::ios::binary | std::ios::trunc) << "old contents"; }
  void clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(directory())) std::filesystem::remove(entry.path());
  }

  // What the file holds after each stop of `work`, which replaces the old contents.
  std::set<std::string> outcomes(const CrashSweep::Work& work) const {
    CrashSweep sweep(4);
    // Planning starts from the same single old file as each replay below, so the points it yields
    // fit the runs that follow.
    clear();
    put_old();
    Result<CrashSweep::Plan> plan = sweep.plan(work);
    // ASSERT_TRUE returns no value and cannot be used in a function that returns a set, so the
    // failure is recorded here and the check below leaves early.
    EXPECT_TRUE(plan) << plan.error().text();
    std::set<std::string> held;
    if (!plan) return held;
    for (const CrashSweep::Point& point : plan.value().points) {
      // The stop before may have left a temporary file or the new contents. Without a fresh start,
      // a stop ahead of the rename could wrongly show "new contents".
      clear();
      put_old();
      Result<void> stopped = sweep.stop_at(work, point);
      EXPECT_TRUE(stopped) << stopped.error().text();
      // read() gives "" for a file it cannot open, so a missing file gets a marker of its own to
      // keep it apart from an empty one.
      held.insert(std::filesystem::exists(file()) ? read(file()) : "(missing)");
    }
    return held;
  }

  FakeDirectories m_directories;
};

TEST_F(CrashSweepTest, TheDurableWriterMakesEveryCallThroughTheSeamInOrder) {
  FaultyFileOperations files;
  // With at most 5 bytes a call, the twelve go out as 5, 5 and 2, hence the three Write entries
  // expected below.
  files.limit_writes_to(5);
  ASSERT_TRUE(write_private_file(file(), "twelve bytes"));
  EXPECT_EQ(read(file()), "twelve bytes") << "short writes are taken up where they stopped";
  // The order carries the guarantee: the bytes are synced before the rename can expose them, and
  // the second Sync and Close belong to the directory, which makes the rename itself last.
  EXPECT_EQ(files.calls(),
            (std::vector<Kind>{Kind::CreateUnique, Kind::ChangeMode, Kind::Write, Kind::Write, Kind::Write, Kind::Sync,
                               Kind::Close, Kind::Rename, Kind::OpenDirectory, Kind::Sync, Kind::Close}));
  EXPECT_EQ(names_in(directory()), (std::set<std::string>{"list.xml"}));
}

// A failing step leaves the old file and no temporary one, and the reason names the errno.
TEST_F(CrashSweepTest, TheDurableWriterReportsEveryFailingStepAndKeepsTheOldFile) {
  // These are the steps up to the rename. Opening the directory comes after it, when the old file
  // is already replaced. A failing Sync strikes the file's own sync first, which is still ahead of
  // the rename.
  for (Kind kind : {Kind::CreateUnique, Kind::ChangeMode, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename}) {
    for (int error : {EIO, ENOSPC}) {
      SCOPED_TRACE(std::string(FaultyFileOperations::name_of(kind)) + " " + std::strerror(error));
      put_old();
      FaultyFileOperations files;
      files.fail(kind, error);
      Result<void> written = write_private_file(file(), "new contents");
      ASSERT_FALSE(written);
      EXPECT_NE(written.error().text().find(std::strerror(error)), std::string::npos) << written.error().text();
      EXPECT_EQ(read(file()), "old contents");
      EXPECT_EQ(names_in(directory()), (std::set<std::string>{"list.xml"}));
      // With the fault lifted the same call must succeed, so a failed attempt may leave nothing
      // behind that blocks the next one.
      files.heal();
      EXPECT_TRUE(write_private_file(file(), "new contents"));
      EXPECT_EQ(read(file()), "new contents");
    }
  }
}

// The folder's sync after the rename is what makes the save last (in the browser: what commits it to
// the browser's storage). A file system that cannot sync folders at all is no failure; a sync that
// fails is, although the file was replaced: the caller must not be told the save is safe.
TEST_F(CrashSweepTest, TheDurableWriterReportsAFailedSyncOfTheFolder) {
  struct Case {
    int error;
    bool reported;
  };
  for (const Case& c : {Case{EIO, true}, Case{ENOSPC, true}, Case{EINVAL, false}, Case{ENOTSUP, false}}) {
    SCOPED_TRACE(std::strerror(c.error));
    put_old();
    FaultyFileOperations files;
    files.fail(Kind::Sync, c.error, 1);
    Result<void> written = write_private_file(file(), "new contents");
    EXPECT_EQ(!written, c.reported);
    if (!written) {
      EXPECT_NE(written.error().text().find(std::strerror(c.error)), std::string::npos) << written.error().text();
    }
    EXPECT_EQ(files.injected_failures(), 1) << "the fault is the folder's sync, the second one";
    EXPECT_EQ(names_in(directory()), (std::set<std::string>{"list.xml"}));

    std::ofstream(directory() / "gone.xml") << "x";
    files.heal();
    files.fail(Kind::Sync, c.error);
    EXPECT_EQ(!remove_private_file(directory() / "gone.xml"), c.reported) << "removing syncs the folder too";
  }
}

TEST_F(CrashSweepTest, EveryStopOfTheDurableWriterLeavesTheOldFileOrTheNew) {
  // The sets must be equal: a missing, empty or torn file would add an element, and a sweep that
  // stopped only early or only late would lack one.
  EXPECT_EQ(outcomes([&] { (void)write_private_file(file(), "new contents"); }),
            (std::set<std::string>{"old contents", "new contents"}));
}

// The sweep is worth something only if it finds what a careless writer loses: the power cut that
// keeps the rename but not the unsynced bytes leaves an empty or a torn file.
TEST_F(CrashSweepTest, TheSweepFindsTheFilesACarelessWriterLoses) {
  std::set<std::string> held = outcomes([&] { write_carelessly(file(), "new contents"); });
  EXPECT_TRUE(held.contains("")) << "the renamed file without its bytes";
  EXPECT_TRUE(held.contains("new co")) << "the renamed file with half its unsynced bytes";
  EXPECT_TRUE(held.contains("old contents"));
  EXPECT_TRUE(held.contains("new contents"));
}

TEST_F(CrashSweepTest, APowerCutKeepsAnyFirstPendingNameChangesInTheirOrder) {
  // This goes through an ofstream before the model is attached, so the old file counts as settled
  // and adds no pending change.
  put_old();
  FaultyFileOperations files;
  PowerCutModel model;
  files.attach(&model);
  write_carelessly(directory() / "a.xml", "a");
  write_carelessly(file(), "new");
  // Each careless write makes two name changes, creating the temporary and renaming it, and no
  // directory sync settles them.
  ASSERT_EQ(model.pending_name_changes(), 4u);
  struct Case {
    size_t kept;
    std::set<std::string> names;
    std::string list;
  };
  // The kept count grows from cut to cut: a.xml is gone after the first and back after the second,
  // so each cut must rebuild the directory from the recorded changes and not from what the last
  // cut left.
  for (const Case& c : {Case{0, {"list.xml"}, "old contents"}, Case{2, {"a.xml", "list.xml"}, "old contents"},
                        Case{4, {"a.xml", "list.xml"}, "new"}}) {
    SCOPED_TRACE(c.kept);
    model.cut_power(c.kept, PowerCutModel::UnsyncedBytes::Kept);
    std::set<std::string> names;
    for (const std::string& name : names_in(directory()))
      if (name.find(k_temporary_file_infix) == std::string::npos) names.insert(name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(read(file()), c.list);
  }
}

TEST_F(CrashSweepTest, AStopThatIsNeverReachedIsReported) {
  CrashSweep sweep;
  // Empty work makes no file call, so the stop cannot happen. It has to be an error, or a sweep
  // could take the result of a finished run for that of an interrupted one.
  Result<void> stopped = sweep.stop_at([] {}, CrashSweep::Point{1, std::nullopt});
  ASSERT_FALSE(stopped);
  EXPECT_NE(stopped.error().text().find("ended its work before the stop"), std::string::npos);
}

} // namespace
} // namespace wb
