/*
 * Holds the process-wide sink and minimum level, and sends each message that passes the level to
 * the sink or, without one, to standard error.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace wb {

namespace {
Log::Sink& sink() {
  // Built on first use, so logging also works while other files' globals are still being
  // initialized.
  static Log::Sink s_sink;
  return s_sink;
}
LogLevel s_min_level = LogLevel::Info;
} // namespace

void Log::set_sink(Sink new_sink) { sink() = std::move(new_sink); }
void Log::set_min_level(LogLevel level) { s_min_level = level; }
LogLevel Log::min_level() { return s_min_level; }

std::string_view Log::level_name(LogLevel level) {
  switch (level) {
  case LogLevel::Debug: return "debug";
  case LogLevel::Info: return "info";
  case LogLevel::Warning: return "warning";
  case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view message) {
  if (level < s_min_level) return;
  if (auto& s = sink()) {
    s(level, message);
    return;
  }
  // A string_view need not end in a null character, so the lengths are passed.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level_name(level).size()), level_name(level).data(),
               static_cast<int>(message.size()), message.data());
}

} // namespace wb
