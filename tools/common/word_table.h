#pragma once

#include "tools/common/word_entry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wb::tools {

// The words table (tab-separated: category, word, picture code points as hex, and an optional
// respelling that tells the synthesiser how to say the word). Parsing checks
// everything the later build steps rely on, so that a bad row stops the build with its line number
// instead of producing a missing picture or sound.
class WordTable {
public:
  // The categories the app knows, in the order it shows them.
  static constexpr std::array<std::string_view, 10> k_category_names = {
      "Common Words", "Wild Animals", "Birds", "Domestic Animals", "Fruits",
      "Vegetables",   "Flowers",      "Toys",  "Vehicles",         "Number"};

  // Both throw std::runtime_error("source:line: what is wrong").
  static WordTable parse(std::string_view text, const std::string& source_name);
  static WordTable load(const std::string& path);

  const std::vector<WordEntry>& entries() const { return m_entries; }
  std::vector<WordEntry> words_of(std::string_view category) const;
  // Each distinct word once, in table order: a word spoken in two categories is one sound.
  std::vector<std::string> distinct_words() const;

private:
  void add_row(std::string_view line, int line_number, const std::string& source_name);
  void check_complete(const std::string& source_name) const;

  std::vector<WordEntry> m_entries;
  bool m_has_respellings = false;
};

// Parses space-separated hex code points ("1F426 200D 2B1B"). Throws std::invalid_argument.
std::vector<char32_t> parse_codepoints(std::string_view text);

} // namespace wb::tools
