#include "engine/platform/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
// The page keeps its files in memory and copies them to the browser's IndexedDB; this returns once
// that copy is committed (0) or refused (-1). Under Node the files are the machine's own: 0 at once.
extern "C" int wordbloom_persist_files(void);
#endif

namespace wb {

namespace {

#ifdef __EMSCRIPTEN__
// A folder's sync is what follows every save (write_private_file, moving files aside): in the browser
// it is also the moment the save is made durable, so a save that returned survives a reload.
int sync_file(int fd) {
  if (::fsync(fd) != 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && wordbloom_persist_files() != 0) {
    errno = EIO;
    return -1;
  }
  return 0;
}
#else
int sync_file(int fd) { return ::fsync(fd); }
#endif

class PosixFileOperations final : public FileOperations {
public:
  int create_unique(char* name_template, int flags) override { return ::mkostemp(name_template, flags); }
  int change_mode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
  int sync(int fd) override { return sync_file(fd); }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int remove(const char* path) override { return ::unlink(path); }
  int open_directory(const char* path) override { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
};

PosixFileOperations s_posix;
FileOperations* s_current = &s_posix;

} // namespace

FileOperations& FileOperations::current() { return *s_current; }

FileOperations* FileOperations::install(FileOperations* operations) {
  FileOperations* previous = s_current;
  s_current = operations ? operations : &s_posix;
  // The real operations are reported as nullptr, so handing the result back to install restores
  // the former state either way.
  return previous == &s_posix ? nullptr : previous;
}

} // namespace wb
