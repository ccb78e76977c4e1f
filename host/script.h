#pragma once

#include "host/script_command.h"
#include "host/script_error.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace wb::host {

// A headless script: one command per line; blank lines and lines whose first non-blank character
// is '#' are skipped. Tokens are separated by blanks; a PATH or FILE holding blanks is written in
// double quotes. TEXT (of type and expect-text) is the rest of the line; surrounding double
// quotes are removed, so "" is the empty text and quotes keep leading or trailing blanks.
class Script {
public:
  // The whole script, or the first line that is wrong.
  static std::variant<Script, ScriptError> parse(std::string_view text);
  static std::variant<Script, ScriptError> load(const std::filesystem::path& file);
  // One line: a command, nothing (blank or comment), or what is wrong with it.
  static std::variant<std::monostate, ScriptCommand, ScriptError> parse_line(std::string_view line,
                                                                             int number);

  const std::vector<ScriptCommand>& commands() const { return m_commands; }

  // The longest wait a single command may ask for, in seconds of simulated time.
  static constexpr double k_max_seconds = 3600.0;

private:
  std::vector<ScriptCommand> m_commands;
};

} // namespace wb::host
