/*
 * Converts text between UTF-8 bytes and code points. For decode, read_one checks one sequence at a
 * time and returns its length, or zero, which settles how far the loop moves. In the other
 * direction, encode picks one to four bytes by the size of the value and writes U+FFFD for
 * anything that is no valid code point.
 */
#include "engine/ui/utf8.h"

namespace wb::utf8 {

namespace {
constexpr char32_t k_replacement = 0xFFFD;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Reads the sequence at text[i]; returns its length, 0 if malformed.
size_t read_one(std::string_view text, size_t i, char32_t& out) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char lead = byte(0);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The mask keeps the lead byte's payload bits: E2 82 AC has length 3, so E2 & 0F gives 2, and
  // the loop then builds 0x82 and 0x20AC.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if (!is_continuation(byte(k))) return 0;
    c = (c << 6) | (byte(k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond the last code point are refused.
  static constexpr char32_t k_smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Indexed by length: C0 80 yields 0, below 0x80, so this two-byte form is refused.
  if (c < k_smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
  out = c;
  return length;
}
} // namespace

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    size_t n = read_one(text, i, c);
    out.push_back(n ? c : k_replacement);
    // Moving one byte on failure guarantees progress; a cut-off E2 82 gives two U+FFFD.
    i += n ? n : 1;
  }
  return out;
}

std::string encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = k_replacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

} // namespace wb::utf8
