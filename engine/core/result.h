#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace wb {

// The kinds of failure a caller may act on differently; every other failure is Other, and most
// callers read only the message.
enum class ErrorKind {
  Other,
  Missing,    // nothing is there (a first start, a file not yet written)
  NotRegular, // something other than a regular file is where a file belongs
  TooLarge,   // more than the caller allows
};

// Why an operation failed, with the place in a file that is at fault when there is one (line 0
// when the fault is not in one place, such as a missing file; no file when none is involved).
struct Error {
  std::string file;
  int line = 0;
  std::string message;
  // The system's error number behind the failure (errno), where there is one; 0 otherwise.
  int code = 0;
  ErrorKind kind = ErrorKind::Other;

  // "Prefabs/UIScreens/Parents_Gate.xml:12: class Button has no field or notice 'onClik'"
  std::string text() const {
    if (file.empty()) return message;
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
  }
};

// The value of an operation that can fail, or the Error that prevented it. Every fallible
// operation of the engine and the host returns one, so a failure always reads the same way and
// cannot be dropped unnoticed:
//
//   Result<Scene> load(...) {
//     WB_TRY_ASSIGN(auto text, read_text(path)); // returns the Error of read_text, if any
//     WB_TRY(check(text));                        // returns the Error of check, if any
//     return Scene(text);
//   }
//
// Without the macros the same reads `if (!r) return r.error();`.
template <class T> class [[nodiscard]] Result {
public:
  Result(T value) : m_state(std::move(value)) {}
  Result(Error error) : m_state(std::move(error)) {}

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<0>(m_state); }
  const T& value() const { return std::get<0>(m_state); }
  T take() { return std::move(std::get<0>(m_state)); }
  const Error& error() const { return std::get<1>(m_state); }

private:
  std::variant<T, Error> m_state;
};

// The outcome of an operation that yields no value: success, or the Error.
template <> class [[nodiscard]] Result<void> {
public:
  Result() = default;
  Result(Error error) : m_error(std::move(error)) {}

  bool ok() const { return !m_error; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *m_error; }

private:
  std::optional<Error> m_error;
};

// A failure that involves no file, only a reason.
inline Error failure(std::string message) { return Error{"", 0, std::move(message)}; }

} // namespace wb

#define WB_RESULT_CONCAT_INNER(a, b) a##b
#define WB_RESULT_CONCAT(a, b) WB_RESULT_CONCAT_INNER(a, b)

// Returns the Error of a failed Result from the enclosing function, which returns a Result. The
// trailing else keeps an else after `if (...) WB_TRY(...);` with the if it was written for.
#define WB_TRY(expr)                                                                                                   \
  if (auto WB_RESULT_CONCAT(wb_try_, __LINE__) = (expr); !WB_RESULT_CONCAT(wb_try_, __LINE__))                         \
    return WB_RESULT_CONCAT(wb_try_, __LINE__).error();                                                                \
  else                                                                                                                 \
    (void)0

// Declares or assigns `target` from the value of a Result, or returns its Error as WB_TRY does.
// It expands to several statements: write it on its own, never as the body of an if.
#define WB_TRY_ASSIGN(target, expr)                                                                                    \
  auto WB_RESULT_CONCAT(wb_try_, __LINE__) = (expr);                                                                   \
  if (!WB_RESULT_CONCAT(wb_try_, __LINE__)) return WB_RESULT_CONCAT(wb_try_, __LINE__).error();                        \
  target = WB_RESULT_CONCAT(wb_try_, __LINE__).take()
