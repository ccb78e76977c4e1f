#include "engine/platform/private_files.h"

#include "engine/core/format.h"
#include "engine/platform/file_operations.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb {

namespace {

Error describe(std::string_view action, const std::filesystem::path& path, int error) {
  return Error{"", 0, format("cannot {} '{}': {}", action, path.string(), std::strerror(error)), error};
}

bool write_all(FileOperations& files, int fd, std::string_view contents) {
  // A write may accept fewer bytes than offered: if 4 of 10 are taken, the next round offers the
  // remaining 6.
  while (!contents.empty()) {
    ssize_t written = files.write(fd, contents.data(), contents.size());
    if (written < 0) {
      // Interrupted by a signal before any byte was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Flushes a directory's entries (the rename) to the disk; in the browser this is also the moment the
// files are committed to its storage. Some file systems refuse to sync a directory at all (EINVAL,
// ENOTSUP): the rename has happened all the same, so that is not a failure. Any other error is: the
// save may not outlive a power cut or a reload, and the caller hears so as of a failed write.
bool sync_directory(FileOperations& files, const std::filesystem::path& directory) {
  int fd = files.open_directory(directory.c_str());
  if (fd < 0) return true;
  bool synced = files.sync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
  int error = errno;
  files.close(fd);
  errno = error;
  return synced;
}

} // namespace

Result<void> create_private_directory(const std::filesystem::path& directory) {
  if (directory.empty()) return failure("cannot create a directory without a name");
  std::filesystem::path current;
  for (const auto& part : directory) {
    current /= part;
    if (::mkdir(current.c_str(), k_private_directory_mode) == 0 || errno == EEXIST) continue;
    // Not every system answers EEXIST for a folder that is there ("/" gives EINVAL or ENOENT on
    // some): one that is already a directory counts as made.
    int error = errno;
    struct stat existing {};
    if (::stat(current.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
    return describe("create directory", current, error);
  }
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return describe("open directory", directory, errno);
  if (!S_ISDIR(info.st_mode)) return describe("use directory", directory, ENOTDIR);
  return {};
}

Result<void> write_private_file(const std::filesystem::path& file, std::string_view contents) {
  std::filesystem::path directory = file.parent_path();
  if (directory.empty()) directory = ".";
  std::string temporary = (directory / file.filename()).string();
  temporary.append(k_temporary_file_infix).append("XXXXXX");

  // mkstemp creates the file with mode 0600, exclusively, under a name nobody else holds.
  FileOperations& files = FileOperations::current();
  int fd = files.create_unique(temporary.data(), O_CLOEXEC);
  if (fd < 0) return describe("create a temporary file in", directory, errno);
  auto fail = [&](std::string_view action) {
    int error = errno;
    if (fd >= 0) files.close(fd);
    files.remove(temporary.c_str());
    return describe(action, file, error);
  };
  if (files.change_mode(fd, k_private_file_mode) != 0) return fail("set the mode of");
  if (!write_all(files, fd, contents)) return fail("write");
  if (files.sync(fd) != 0) return fail("flush");
  int closed = files.close(fd);
  fd = -1;
  if (closed != 0) return fail("close");
  if (files.rename(temporary.c_str(), file.c_str()) != 0) return fail("replace");
  if (!sync_directory(files, directory)) return describe("flush the folder of", file, errno);
  return {};
}

Result<void> remove_private_file(const std::filesystem::path& file) {
  FileOperations& files = FileOperations::current();
  if (files.remove(file.c_str()) != 0) {
    if (errno == ENOENT) return {};
    return describe("remove", file, errno);
  }
  std::filesystem::path directory = file.parent_path();
  if (!sync_directory(files, directory.empty() ? std::filesystem::path(".") : directory))
    return describe("flush the folder of", file, errno);
  return {};
}

} // namespace wb
