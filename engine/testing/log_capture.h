#pragma once

#include "engine/core/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace wb {

// Records every log line while it lives (tests check what a failure reported), then puts the
// standard error sink back.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    Log::set_sink([this](LogLevel level, std::string_view text) { m_lines.push_back({level, std::string(text)}); });
  }
  ~LogCapture() { Log::set_sink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return m_lines; }
  // True when a line of at least min_level contains fragment.
  bool contains(std::string_view fragment, LogLevel min_level = LogLevel::Debug) const {
    for (const auto& line : m_lines) {
      if (line.level >= min_level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  void clear() { m_lines.clear(); }

private:
  std::vector<Line> m_lines;
};

} // namespace wb
