#pragma once

#include <string>
#include <string_view>

namespace wb::utf8 {

// Text comes and goes as UTF-8; text input edits it by characters. Malformed sequences decode to
// U+FFFD, one per offending byte, so that no input is silently dropped or misread.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

} // namespace wb::utf8
