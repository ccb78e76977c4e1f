/*
 * Decides which texts may become a child's name and when two names count as one. IsUsable works on
 * code points, while Composed and Folded pass the whole text through utf8proc; IsReserved compares
 * by the folded form. Everything is computed from the argument, with no shared state.
 */
#include "profiles/child_name_rule.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utf8proc.h>

namespace {

// Compared with folded text, so it has to be in lower case itself.
constexpr std::string_view k_reserved_stem = "userdata";

bool is_letter(utf8proc_category_t c) {
  return c == UTF8PROC_CATEGORY_LU || c == UTF8PROC_CATEGORY_LL || c == UTF8PROC_CATEGORY_LT ||
         c == UTF8PROC_CATEGORY_LM || c == UTF8PROC_CATEGORY_LO;
}
bool is_mark(utf8proc_category_t c) {
  return c == UTF8PROC_CATEGORY_MN || c == UTF8PROC_CATEGORY_MC || c == UTF8PROC_CATEGORY_ME;
}
bool is_joiner(char32_t c) { return c == U'-' || c == U'\'' || c == U'\u2019'; }

utf8proc_category_t category(char32_t c) { return utf8proc_category(static_cast<utf8proc_int32_t>(c)); }

// The text mapped by utf8proc with `options`; nothing when it is not valid UTF-8.
std::optional<std::string> mapped(std::string_view text, int options) {
  utf8proc_uint8_t* out = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, static_cast<utf8proc_option_t>(options));
  // Takes over the buffer utf8proc allocated before the length is tested, so both ways out free
  // it; freeing null does nothing.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
  if (length < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
}

// The code points of valid UTF-8; nothing otherwise.
std::optional<std::u32string> code_points(std::string_view text) {
  std::u32string points;
  const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t point = 0;
    const utf8proc_ssize_t used = utf8proc_iterate(at, left, &point);
    // An error is negative; a zero would keep the loop in place for good.
    if (used <= 0) return std::nullopt;
    points.push_back(static_cast<char32_t>(point));
    at += used;
    left -= used;
  }
  return points;
}

} // namespace

bool ChildNameRule::IsReserved(std::string_view name) { return Folded(name) == k_reserved_stem; }

bool ChildNameRule::IsNameCharacter(char32_t c) {
  const utf8proc_category_t kind = category(c);
  return is_letter(kind) || is_mark(kind) || (c >= U'0' && c <= U'9') || c == U' ' || is_joiner(c);
}

bool ChildNameRule::IsUsable(std::string_view name) {
  if (name.empty() || name.size() > k_max_bytes || name.front() == ' ' || name.back() == ' ') return false;
  std::optional<std::u32string> points = code_points(name);
  // Both tests are needed: Composed hands invalid UTF-8 back unchanged, so the comparison alone
  // would let it through.
  if (!points || Composed(name) != name) return false;
  auto letter_at = [&](size_t i) { return i < points->size() && is_letter(category((*points)[i])); };
  auto letter_or_mark_at = [&](size_t i) {
    return i < points->size() && (is_letter(category((*points)[i])) || is_mark(category((*points)[i])));
  };
  for (size_t i = 0; i < points->size(); ++i) {
    const char32_t c = (*points)[i];
    if (!IsNameCharacter(c)) return false;
    // A mark belongs to the letter before it; a hyphen or an apostrophe stands between letters.
    if (is_mark(category(c)) && (i == 0 || !letter_or_mark_at(i - 1))) return false;
    // "O'Brien" passes, with O before and B after. "Anne-" fails because letter_at is false past
    // the end, and "Anne-2" because a digit is no letter. A mark may come before the joiner, since
    // some letters have no composed form with their mark.
    if (is_joiner(c) && (i == 0 || !letter_or_mark_at(i - 1) || !letter_at(i + 1))) return false;
  }
  return !IsReserved(name);
}

std::string ChildNameRule::Composed(std::string_view name) {
  return mapped(name, UTF8PROC_STABLE | UTF8PROC_COMPOSE).value_or(std::string(name));
}

// For comparing only, as it alters spelling: "ZOË" and "Zoë" both give "zoë", and "ß" becomes
// "ss".
std::string ChildNameRule::Folded(std::string_view name) {
  return mapped(name, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD).value_or(std::string(name));
}
