#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace wb {

namespace {
Log::Sink& sink() {
  static Log::Sink s_sink;
  return s_sink;
}
LogLevel s_min_level = LogLevel::Info;

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The message with its control characters written out, so that text from outside (a setting, a
// file name, a child's name) can neither break a line in two nor forge a line of its own, nor
// send escape sequences to a terminal.
std::string escaped(std::string_view message) {
  static constexpr char k_hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(message.size() + 8);
  for (char ch : message) {
    const auto c = static_cast<unsigned char>(ch);
    if (!is_control(c)) {
      out += ch;
      continue;
    }
    switch (ch) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      out += "\\x";
      out += k_hex[c >> 4];
      out += k_hex[c & 0xf];
    }
  }
  return out;
}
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

void Log::write(LogLevel level, std::string_view raw) {
  if (level < s_min_level) return;
  const bool clean =
      std::none_of(raw.begin(), raw.end(), [](char ch) { return is_control(static_cast<unsigned char>(ch)); });
  const std::string kept = clean ? std::string() : escaped(raw);
  const std::string_view message = clean ? raw : std::string_view(kept);
  if (auto& s = sink()) {
    s(level, message);
    return;
  }
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level_name(level).size()), level_name(level).data(),
               static_cast<int>(message.size()), message.data());
}

} // namespace wb
