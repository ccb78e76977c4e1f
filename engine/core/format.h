#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace wb {

namespace detail {
inline void format_rest(std::ostringstream& out, std::string_view fmt) { out << fmt; }

template <class First, class... Rest>
void format_rest(std::ostringstream& out, std::string_view fmt, const First& first, const Rest&... rest) {
  auto at = fmt.find("{}");
  if (at == std::string_view::npos) {
    out << fmt;
    return;
  }
  out << fmt.substr(0, at) << first;
  format_rest(out, fmt.substr(at + 2), rest...);
}
} // namespace detail

// A small stand-in for std::format, which this toolchain lacks: each "{}" takes the next argument
// as written by operator<<. Meant for log lines and messages, not for hot paths.
template <class... Args> std::string format(std::string_view fmt, const Args&... args) {
  std::ostringstream out;
  detail::format_rest(out, fmt, args...);
  return out.str();
}

} // namespace wb
