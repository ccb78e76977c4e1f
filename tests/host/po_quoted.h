#pragma once

#include <string>

namespace wb::test {

// TEXT as a catalogue writes it: in double quotes, with newlines, quotes and backslashes escaped.
inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

} // namespace wb::test
