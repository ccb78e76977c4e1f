#pragma once

#include <string>
#include <string_view>

namespace wb::host {

// Why a script stopped: the line, what was expected there and what was found instead. The same
// shape serves syntax errors and failed expectations, so every failure reads alike:
//   demo.script:7: expect-text **/Title Hello
//     expected: text "Hello"
//     found:    text "Goodbye"
struct ScriptError {
  int line = 0;
  std::string source;
  std::string expected;
  std::string found;

  std::string message(std::string_view file) const;
};

} // namespace wb::host
