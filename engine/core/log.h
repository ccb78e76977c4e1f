#pragma once

#include "engine/core/format.h"

#include <functional>
#include <string>
#include <string_view>

namespace wb {

enum class LogLevel { Debug, Info, Warning, Error };

// The debug log. Messages go to standard error unless a sink is installed (tests and the host
// install their own). Messages below the minimum level are dropped before they are formatted.
// Every message is one line: its control characters reach the sink written out ("\n", "\t",
// "\x1b"), so that text from outside cannot forge a line.
class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void set_sink(Sink sink);
  static void set_min_level(LogLevel level);
  static LogLevel min_level();
  static void write(LogLevel level, std::string_view message);
  static std::string_view level_name(LogLevel level);
};

template <class... Args> void log_debug(std::string_view fmt, const Args&... args) {
  if (Log::min_level() <= LogLevel::Debug) Log::write(LogLevel::Debug, format(fmt, args...));
}
template <class... Args> void log_info(std::string_view fmt, const Args&... args) {
  if (Log::min_level() <= LogLevel::Info) Log::write(LogLevel::Info, format(fmt, args...));
}
template <class... Args> void log_warning(std::string_view fmt, const Args&... args) {
  if (Log::min_level() <= LogLevel::Warning) Log::write(LogLevel::Warning, format(fmt, args...));
}
template <class... Args> void log_error(std::string_view fmt, const Args&... args) {
  Log::write(LogLevel::Error, format(fmt, args...));
}

} // namespace wb
