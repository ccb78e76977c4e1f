#pragma once

#include <cstddef>
#include <sys/types.h>

namespace wb {

// The file-system calls with which write_private_file replaces a file, one operation each, so that
// a test can count them, stop the process between any two of them or make one fail as a broken or
// full disk would. Each behaves as the POSIX call it is named after: -1 with errno on failure.
//
// The real operations are the plain system calls; a virtual call in front of each costs nothing
// next to the call itself, and nothing else changes for the app.
class FileOperations {
public:
  virtual ~FileOperations() = default;

  // mkostemp: creates a file under a name nobody holds, from a template ending in "XXXXXX" that is
  // filled in place; the file is open for writing.
  virtual int create_unique(char* name_template, int flags) = 0;
  virtual int change_mode(int fd, mode_t mode) = 0;
  virtual ssize_t write(int fd, const void* data, size_t size) = 0;
  // fsync of a file or of a directory opened with open_directory.
  virtual int sync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int remove(const char* path) = 0;
  virtual int open_directory(const char* path) = 0;

  // The operations in use: the real ones unless a test put others in their place.
  static FileOperations& current();
  // Puts `operations` in use (nullptr: the real ones again) and returns the ones it replaces, so
  // that a test can put them back. Only tests call this.
  static FileOperations* install(FileOperations* operations);
};

} // namespace wb
