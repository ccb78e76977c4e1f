#include "engine/core/format.h"
#include "engine/platform/data_directory_lock.h"
#include "engine/platform/private_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wb {

namespace {

// flock on the directory itself: nothing is written into the directory, and the lock belongs to
// this open directory, which no other process shares (it is closed on exec).
class FlockedDirectory final : public DataDirectoryLock {
public:
  explicit FlockedDirectory(int fd) : m_fd(fd) {}
  ~FlockedDirectory() override { ::close(m_fd); }
  FlockedDirectory(const FlockedDirectory&) = delete;
  FlockedDirectory& operator=(const FlockedDirectory&) = delete;

private:
  int m_fd;
};

} // namespace

Result<std::unique_ptr<DataDirectoryLock>> DataDirectoryLock::take(const std::filesystem::path& directory) {
  if (Result<void> made = create_private_directory(directory); !made) return made.error();
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Error{"", 0, format("cannot open '{}' to lock it: {}", directory.string(), std::strerror(error)), error};
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return Error{"", 0, format("'{}' is in use by another copy of the app", directory.string()), k_in_use};
    return Error{"", 0, format("cannot lock '{}': {}", directory.string(), std::strerror(error)), error};
  }
  return std::unique_ptr<DataDirectoryLock>(std::make_unique<FlockedDirectory>(fd));
}

} // namespace wb
