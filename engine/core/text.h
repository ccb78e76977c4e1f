#pragma once

#include <string>
#include <string_view>

namespace wb {

// The text without the blanks at either end: space, tab, line feed, carriage return, vertical tab
// and form feed, the C locale's white space, so that trimming never depends on a locale.
std::string_view trim(std::string_view text);

// The text with A to Z as a to z. Every other byte stays as it is, so UTF-8 text passes through
// unharmed and the result never depends on a locale.
std::string to_lower_ascii(std::string_view text);

} // namespace wb
