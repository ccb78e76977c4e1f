#include "engine/platform/data_files.h"

#include "engine/core/format.h"
#include "engine/platform/private_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb {

namespace {

// Names tried before move_aside gives up; no data directory gathers this many copies of a file.
constexpr int k_max_aside_names = 10000;

Error fault(ErrorKind kind, std::string reason, int error = 0) { return Error{{}, 0, std::move(reason), error, kind}; }

Error not_regular(const std::filesystem::path& file) {
  return fault(ErrorKind::NotRegular, format("'{}' is not a regular file", file.string()));
}

Error open_failure(const std::filesystem::path& file, int error) {
  return fault(error == ENOENT ? ErrorKind::Missing : ErrorKind::Other,
               format("cannot open '{}': {}", file.string(), std::strerror(error)), error);
}

Result<std::string> read_open_file(int fd, const std::filesystem::path& file, std::size_t max_size) {
  std::string text;
  char piece[16 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      return fault(ErrorKind::Other, format("cannot read '{}': {}", file.string(), std::strerror(error)), error);
    }
    if (got == 0) return text;
    if (static_cast<std::size_t>(got) > max_size - text.size())
      return fault(ErrorKind::TooLarge, format("'{}' is larger than {} bytes", file.string(), max_size));
    text.append(piece, static_cast<std::size_t>(got));
  }
}

std::string aside_name(const std::string& name, std::string_view suffix, int n) {
  std::string aside = name + std::string(suffix);
  if (n > 1) aside += "-" + std::to_string(n);
  return aside;
}

// 0 once from is renamed to to, or the error; EEXIST when an entry holds the name to.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system that cannot rename without replacing: look first, which is as good as it gets
  // there.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

Result<std::string> read_data_file(const std::filesystem::path& file, std::size_t max_size) {
  // The type is known before anything is opened: opening a FIFO would wait for a writer, and
  // opening a device may act on it.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return open_failure(file, errno);
  if (!S_ISREG(info.st_mode)) return not_regular(file);
  // O_NONBLOCK: should the entry be swapped for a FIFO after the check, the open does not wait.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return open_failure(file, errno);
  Result<std::string> result = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                                   ? read_open_file(fd, file, max_size)
                                   : Result<std::string>(not_regular(file));
  ::close(fd);
  return result;
}

Result<void> rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (int error = rename_no_replace(from, to); error != 0)
    return failure(format("cannot rename '{}' to '{}': {}", from.string(), to.string(), std::strerror(error)));
  return {};
}

Result<std::filesystem::path> move_aside(const std::filesystem::path& entry, std::string_view suffix) {
  const std::string name = entry.filename().string();
  for (int n = 1; n <= k_max_aside_names; ++n) {
    std::filesystem::path aside = entry.parent_path() / aside_name(name, suffix, n);
    int error = rename_no_replace(entry, aside);
    if (error == 0) return aside;
    if (error != EEXIST) return failure(format("cannot move '{}' aside: {}", entry.string(), std::strerror(error)));
  }
  return failure(format("cannot move '{}' aside: every spare name is taken", entry.string()));
}

Result<std::filesystem::path> create_unused_directory(const std::filesystem::path& parent, std::string_view stem) {
  for (int n = 1; n <= k_max_aside_names; ++n) {
    std::filesystem::path directory = parent / (std::string(stem) + "-" + std::to_string(n));
    if (::mkdir(directory.c_str(), k_private_directory_mode) == 0) return directory;
    if (errno != EEXIST)
      return failure(format("cannot create directory '{}': {}", directory.string(), std::strerror(errno)));
  }
  return failure(format("cannot create a directory '{}-N' in '{}': every number is taken", stem, parent.string()));
}

void remove_leftover_temporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + std::string(k_temporary_file_infix);
  std::filesystem::path directory = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.path().filename().string().starts_with(prefix) || !entry.is_regular_file(error)) continue;
    std::filesystem::remove(entry.path(), error);
  }
}

} // namespace wb
