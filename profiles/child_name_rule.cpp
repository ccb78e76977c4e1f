#include "profiles/child_name_rule.h"

#include <algorithm>

namespace {
constexpr std::string_view k_reserved_stem = "userdata";

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}
} // namespace

std::string ChildNameRule::ToLower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool ChildNameRule::IsReserved(std::string_view name) {
  return ToLower(name) == k_reserved_stem;
}

bool ChildNameRule::IsUsable(std::string_view name) {
  return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
         std::all_of(name.begin(), name.end(), is_name_character) && !IsReserved(name);
}
