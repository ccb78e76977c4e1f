#pragma once

#include "engine/platform/file_operations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace wb {

class PowerCutModel;

// File operations for tests, in use for as long as the object lives: every call goes to the real
// file system, and is counted, so that a test can stop the process right after any one call of a
// save, make calls of one kind fail with a chosen errno (as a broken or full disk does), or cut
// writes short. An attached PowerCutModel is told of every call that was done.
class FaultyFileOperations final : public FileOperations {
public:
  enum class Kind : std::uint8_t { CreateUnique, ChangeMode, Write, Sync, Close, Rename, Remove, OpenDirectory };
  static constexpr size_t k_kind_count = 8;
  static std::string_view name_of(Kind kind);

  FaultyFileOperations();
  ~FaultyFileOperations() override;
  FaultyFileOperations(const FaultyFileOperations&) = delete;
  FaultyFileOperations& operator=(const FaultyFileOperations&) = delete;

  // Every call made so far, in order, failed ones included.
  const std::vector<Kind>& calls() const { return m_calls; }

  // Runs `hook` right after each call was done, failed or not, with the number of calls so far. A
  // test that stops the process there knows that nothing after that call reached the disk.
  void after_each(std::function<void(size_t calls)> hook) { m_after_each = std::move(hook); }

  // From the (after + 1)-th call of `kind` on, every call of that kind fails with `error` without
  // touching the disk (a failing close still closes, as the real one does), until heal().
  void fail(Kind kind, int error, int after = 0);
  void heal();
  // How many calls were made to fail so far.
  int injected_failures() const { return m_injected; }

  // Writes take at most `bytes` at a time, as a signal or a nearly full disk can make them.
  void limit_writes_to(size_t bytes) { m_write_limit = bytes; }

  void attach(PowerCutModel* model) { m_model = model; }
  // Syncs report success without waiting for the disk. For tests in which an attached
  // PowerCutModel, not the disk, decides what a sync made certain.
  void pretend_syncs() { m_pretend_syncs = true; }

  int create_unique(char* name_template, int flags) override;
  int change_mode(int fd, mode_t mode) override;
  ssize_t write(int fd, const void* data, size_t size) override;
  int sync(int fd) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  int remove(const char* path) override;
  int open_directory(const char* path) override;

private:
  struct Fault {
    int error = 0;
    int after = 0;
    int seen = 0;
  };
  // True when this call is to fail; errno is then set.
  bool begin(Kind kind);
  // Runs the hook after the call, keeping errno for the caller; passes the result on.
  template <class T> T end(T result);

  FileOperations* m_real = nullptr;
  FileOperations* m_previous = nullptr;
  std::vector<Kind> m_calls;
  std::array<Fault, k_kind_count> m_faults{};
  int m_injected = 0;
  size_t m_write_limit = 0;
  bool m_pretend_syncs = false;
  std::function<void(size_t)> m_after_each;
  PowerCutModel* m_model = nullptr;
};

} // namespace wb
