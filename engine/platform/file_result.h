#pragma once

#include <string>
#include <utility>

namespace wb {

// The outcome of a file operation: success, or why it failed, in words that name the file.
class [[nodiscard]] FileResult {
public:
  static FileResult success() { return FileResult(); }
  static FileResult failure(std::string reason) { return FileResult(std::move(reason)); }

  bool ok() const { return m_error.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return m_error; }

private:
  FileResult() = default;
  explicit FileResult(std::string reason) : m_error(reason.empty() ? "unknown error" : std::move(reason)) {}
  std::string m_error;
};

} // namespace wb
