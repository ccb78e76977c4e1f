#pragma once

#include <string>
#include <string_view>

namespace wb::test {

// An XML text levels elements deep: open and close around every level but the innermost, which is
// leaf; each tag followed by separator (with "\n", level n starts on line n).
inline std::string nested_xml(int levels, std::string_view open = "<e>", std::string_view leaf = "<e/>",
                              std::string_view close = "</e>", std::string_view separator = "\n") {
  std::string text;
  for (int i = 1; i < levels; ++i) (text += open) += separator;
  (text += leaf) += separator;
  for (int i = 1; i < levels; ++i) (text += close) += separator;
  return text;
}

} // namespace wb::test
