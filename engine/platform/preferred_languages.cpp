/*
 * Turns environment settings into an ordered list of language tags and picks the catalogue that
 * fits such a list best. Both steps first bring tags to one spelling, so "pt-br" and "pt_BR"
 * compare equal. The environment is read through a lookup function, which lets a caller supply
 * other values.
 */
#include "engine/platform/preferred_languages.h"

#include <cctype>
#include <cstdlib>

namespace wb {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; "pt-br" -> "pt_BR"; "C" and "POSIX" -> "en".
std::string normalised(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return "en";
  std::string out;
  bool region = false;
  for (char c : tag) {
    if (c == '-' || c == '_') {
      if (region) break; // a script or variant after the region is not used
      region = true;
      out += '_';
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    out += static_cast<char>(region ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

std::string_view language_of(std::string_view tag) { return tag.substr(0, tag.find('_')); }

} // namespace

// Duplicates stay: LANGUAGE "de:fr" with only LANG "de_DE.UTF-8" besides gives de, fr, de_DE.
std::vector<std::string> preferred_languages(const EnvironmentLookup& lookup) {
  std::vector<std::string> out;
  auto add = [&out](std::string_view tag) {
    std::string n = normalised(tag);
    if (!n.empty()) out.push_back(std::move(n));
  };
  if (const char* list = lookup("LANGUAGE"); list && *list) {
    std::string_view rest = list;
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      // npos + 1 would wrap to 0 and repeat the same text forever, so the last entry leaves an
      // empty view instead.
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = lookup(name); value && *value) {
      add(value);
      break;
    }
  }
  return out;
}

std::vector<std::string> preferred_languages_from_environment() {
  return preferred_languages([](const char* name) { return std::getenv(name); });
}

std::string choose_catalogue(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
  for (const std::string& raw : preferred) {
    const std::string wanted = normalised(raw);
    const std::string_view language = language_of(wanted);
    if (language.empty()) continue;
    // An empty result stands for English, so English ends the search even if later languages have
    // a catalogue.
    if (language == "en") return {};
    // An exact match returns at once; weaker ones wait until all names are seen. For "de_AT" with
    // "de_DE" and "de" listed, that gives "de".
    std::string same_language, other_region;
    for (const std::string& name : available) {
      const std::string have = normalised(name);
      if (have == wanted) return name;
      if (have == language)
        same_language = name;
      else if (language_of(have) == language && other_region.empty())
        other_region = name;
    }
    if (!same_language.empty()) return same_language;
    if (!other_region.empty()) return other_region;
  }
  return {};
}

} // namespace wb
