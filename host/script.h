#pragma once

#include "engine/core/result.h"
#include "host/script_command.h"

#include "engine/ui/edit_key.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::host {

// A headless script: one command per line; blank lines and lines whose first non-blank character
// is '#' are skipped. Tokens are separated by blanks; a PATH or FILE holding blanks is written in
// double quotes. TEXT (of type and expect-text) is the rest of the line; surrounding double
// quotes are removed, so "" is the empty text and quotes keep leading or trailing blanks.
class Script {
public:
  // The whole script, or the first line that is wrong.
  static Result<Script> parse(std::string_view text);
  static Result<Script> load(const std::filesystem::path& file);
  // One line: a command, nothing (blank or comment), or what is wrong with it.
  static Result<std::optional<ScriptCommand>> parse_line(std::string_view line, int number);

  const std::vector<ScriptCommand>& commands() const { return m_commands; }

  // The longest wait a single command may ask for, in seconds of simulated time.
  static constexpr double k_max_seconds = 3600.0;
  // The largest script file read, far beyond any written by hand or by a tool.
  static constexpr size_t k_max_bytes = 1024 * 1024;

private:
  std::vector<ScriptCommand> m_commands;
};

// The editing key a script's "key NAME" names, or nothing for a name that is none of them.
std::optional<EditKey> edit_key_named(std::string_view name);
// The digit of a digit key's NAME ("0" to "9").
std::optional<char> digit_key_named(std::string_view name);

// Why a script stopped: the line, what was expected there and what was found instead. The same
// shape serves syntax errors and failed expectations, so every failure reads alike:
//   demo.script:7: expect-text **/Title Hello
//     expected: text "Hello"
//     found:    text "Goodbye"
// Line 0 is a failure of the script as a whole, such as a file that cannot be read.
Error script_failure(int line, std::string_view source, std::string_view expected, std::string_view found);
// The failure as it is written to the error stream, naming the script file.
std::string script_failure_text(const Error& error, std::string_view file);

} // namespace wb::host
