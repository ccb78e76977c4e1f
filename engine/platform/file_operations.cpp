/*
 * Supplies the real system calls behind FileOperations and holds the pointer that decides which
 * implementation is in use. It starts at the system calls, and install swaps it without taking
 * ownership, so a substitute must outlive its use.
 */
#include "engine/platform/file_operations.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb {

namespace {

class PosixFileOperations final : public FileOperations {
public:
  // The leading :: is needed: a bare write or close in here would find the member and call itself.
  int create_unique(char* name_template, int flags) override { return ::mkostemp(name_template, flags); }
  int change_mode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
  int sync(int fd) override { return ::fsync(fd); }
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
