#pragma once

#include <map>
#include <string>
#include <vector>

namespace wb::tools {

// A word of the table in one language other than English: the word as the card shows it, the
// article it is taught with where the language teaches nouns with one (shown above the word and
// spoken with it), and a respelling for a word the voice says unclearly.
struct WordInLanguage {
  std::string article;
  std::string word;
  std::string respelling;

  // What the synthesiser is given: the respelling where there is one, otherwise the article and
  // the word ("la pomme", and "l'avion" without a space after an elided article).
  std::string spoken_text() const;
};

// One row of the words table: a word of a category, the code points of its picture (one emoji,
// possibly a sequence such as a keycap or a joined emoji) and, for words a synthesiser says
// unclearly, a respelling of how to say it. The English word names the word's picture and its
// sounds in every language.
struct WordEntry {
  std::string category;
  std::string word;
  std::vector<char32_t> codepoints;
  int line = 0;
  std::string respelling;
  // The word in each other language of the table, by language tag ("es", "pt-BR").
  std::map<std::string, WordInLanguage> languages;

  // What the synthesiser is given: the respelling where there is one, otherwise the word.
  const std::string& spoken_text() const { return respelling.empty() ? word : respelling; }
  // The same in a language: English for "en", otherwise the row's word in that language.
  std::string spoken_text(const std::string& language) const;

  // The asset name of the word's picture in the picture bundle. Toys carry a prefix because the
  // play mode looks them up as "Toys_" + word.
  std::string picture_asset_name() const;
};

} // namespace wb::tools
