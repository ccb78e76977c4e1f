#pragma once

#include "tools/common/word_entry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wb::tools {

// The words table, tab-separated under a header that names its columns: category, word and
// picture code points as hex, then optionally a respelling that tells the synthesiser how to say
// the word, and per other language its word ("fr"), the article it is taught with ("fr.article")
// and a respelling ("fr.respelling"). A language's column, once there, is filled on every row.
// Parsing checks everything the later build steps rely on, so that a bad row stops the build with
// its line number instead of producing a missing picture or sound; every cell must be valid UTF-8
// in the composed form (NFC), since a decomposed letter is read out as two sounds.
class WordTable {
public:
  // The categories the app knows, in the order it shows them.
  static constexpr std::array<std::string_view, 10> k_category_names = {
      "Common Words", "Wild Animals", "Birds", "Domestic Animals", "Fruits",
      "Vegetables",   "Flowers",      "Toys",  "Vehicles",         "Number"};

  // The languages a table may hold besides English, in the order the app lists them.
  static constexpr std::array<std::string_view, 5> k_languages = {"es", "fr", "de", "it", "pt-BR"};

  // Both throw std::runtime_error("source:line: what is wrong").
  static WordTable parse(std::string_view text, const std::string& source_name);
  static WordTable load(const std::string& path);

  const std::vector<WordEntry>& entries() const { return m_entries; }
  std::vector<WordEntry> words_of(std::string_view category) const;
  // Each distinct word once, in table order: a word spoken in two categories is one sound.
  std::vector<std::string> distinct_words() const;
  // The languages of the table's header besides English, in the order of k_languages.
  const std::vector<std::string>& languages() const { return m_languages; }

private:
  void read_header(std::string_view line, int line_number, const std::string& source_name);
  void add_row(std::string_view line, int line_number, const std::string& source_name);
  void check_complete(const std::string& source_name) const;

  std::vector<WordEntry> m_entries;
  std::vector<std::string> m_columns;
  std::vector<std::string> m_languages;
};

// Parses space-separated hex code points ("1F426 200D 2B1B"). Throws std::invalid_argument.
std::vector<char32_t> parse_codepoints(std::string_view text);

} // namespace wb::tools
