/*
 * Decides whether a name may become a file name.
 */
#include "profiles/child_name_rule.h"

#include "engine/core/text.h"

#include <algorithm>

namespace {
// Must stay in lower case, because IsReserved lowers only the name before comparing.
constexpr std::string_view k_reserved_stem = "userdata";

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}
} // namespace

bool ChildNameRule::IsReserved(std::string_view name) { return wb::to_lower_ascii(name) == k_reserved_stem; }

bool ChildNameRule::IsUsable(std::string_view name) {
  // Emptiness is tested first, since front and back need a character.
  return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
         std::all_of(name.begin(), name.end(), is_name_character) && !IsReserved(name);
}
