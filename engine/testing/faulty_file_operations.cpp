/*
 * Stands between the code under test and the file operations that were current before it, passing
 * each call on, shortening it or failing it. Each operation enters through begin(), which records
 * the call and decides on a fault, and leaves through end(), which runs the hook. An attached
 * model is told of an effect between the two, so it is up to date when the hook looks at it.
 */
#include "engine/testing/faulty_file_operations.h"

#include "engine/testing/power_cut_model.h"

#include <algorithm>
#include <cerrno>

namespace wb {

std::string_view FaultyFileOperations::name_of(Kind kind) {
  constexpr std::array<std::string_view, k_kind_count> k_names = {"create", "change mode", "write",  "sync",
                                                                  "close",  "rename",      "remove", "open directory"};
  return k_names[static_cast<size_t>(kind)];
}

// m_real is declared first and so initialised first: it must take the current operations before
// install() puts this object in their place, or calls would be forwarded to this object itself.
FaultyFileOperations::FaultyFileOperations()
    : m_real(&FileOperations::current()), m_previous(FileOperations::install(this)) {}

FaultyFileOperations::~FaultyFileOperations() { FileOperations::install(m_previous); }

void FaultyFileOperations::fail(Kind kind, int error, int after) {
  m_faults[static_cast<size_t>(kind)] = Fault{error, after, 0};
}

void FaultyFileOperations::heal() { m_faults.fill(Fault{}); }

bool FaultyFileOperations::begin(Kind kind) {
  m_calls.push_back(kind);
  Fault& fault = m_faults[static_cast<size_t>(kind)];
  // Calls are counted only while a fault is set. With after = 2, seen is 0 and then 1 for two
  // calls that pass; the third finds 2 < 2 false and fails.
  if (fault.error == 0 || fault.seen++ < fault.after) return false;
  ++m_injected;
  errno = fault.error;
  return true;
}

template <class T> T FaultyFileOperations::end(T result) {
  if (m_after_each) {
    int error = errno;
    m_after_each(m_calls.size());
    errno = error;
  }
  return result;
}

int FaultyFileOperations::create_unique(char* name_template, int flags) {
  if (begin(Kind::CreateUnique)) return end(-1);
  int fd = m_real->create_unique(name_template, flags);
  if (fd >= 0 && m_model) m_model->created(name_template, fd);
  return end(fd);
}

int FaultyFileOperations::change_mode(int fd, mode_t mode) {
  if (begin(Kind::ChangeMode)) return end(-1);
  return end(m_real->change_mode(fd, mode));
}

ssize_t FaultyFileOperations::write(int fd, const void* data, size_t size) {
  if (begin(Kind::Write)) return end(ssize_t{-1});
  if (m_write_limit > 0) size = std::min(size, m_write_limit);
  ssize_t written = m_real->write(fd, data, size);
  // The model gets the bytes the real write accepted, which can be fewer than the caller offered.
  if (written > 0 && m_model)
    m_model->wrote(fd, std::string_view(static_cast<const char*>(data), static_cast<size_t>(written)));
  return end(written);
}

int FaultyFileOperations::sync(int fd) {
  if (begin(Kind::Sync)) return end(-1);
  int result = m_pretend_syncs ? 0 : m_real->sync(fd);
  if (result == 0 && m_model) m_model->synced(fd);
  return end(result);
}

int FaultyFileOperations::close(int fd) {
  if (begin(Kind::Close)) {
    // The descriptor is gone whatever close reports.
    int error = errno;
    m_real->close(fd);
    if (m_model) m_model->closed(fd);
    // The real close may have changed the errno that begin() set.
    errno = error;
    return end(-1);
  }
  int result = m_real->close(fd);
  if (m_model) m_model->closed(fd);
  return end(result);
}

int FaultyFileOperations::rename(const char* from, const char* to) {
  if (begin(Kind::Rename)) return end(-1);
  // The model reads the old contents from the disk, so both names must be remembered before the
  // real rename replaces the target.
  if (m_model) {
    m_model->remember(from);
    m_model->remember(to);
  }
  int result = m_real->rename(from, to);
  if (result == 0 && m_model) m_model->renamed(from, to);
  return end(result);
}

int FaultyFileOperations::remove(const char* path) {
  if (begin(Kind::Remove)) return end(-1);
  if (m_model) m_model->remember(path);
  int result = m_real->remove(path);
  if (result == 0 && m_model) m_model->removed(path);
  return end(result);
}

int FaultyFileOperations::open_directory(const char* path) {
  if (begin(Kind::OpenDirectory)) return end(-1);
  int fd = m_real->open_directory(path);
  if (fd >= 0 && m_model) m_model->opened_directory(path, fd);
  return end(fd);
}

} // namespace wb
