#pragma once

#include <string>
#include <vector>

namespace wb::tools {

// One row of the words table: a word of a category, the code points of its picture (one emoji,
// possibly a sequence such as a keycap or a joined emoji) and, for words a synthesiser says
// unclearly, a respelling of how to say it.
struct WordEntry {
  std::string category;
  std::string word;
  std::vector<char32_t> codepoints;
  int line = 0;
  std::string respelling;

  // What the synthesiser is given: the respelling where there is one, otherwise the word.
  const std::string& spoken_text() const { return respelling.empty() ? word : respelling; }

  // The asset name of the word's picture in the picture bundle. Toys carry a prefix because the
  // play mode looks them up as "Toys_" + word.
  std::string picture_asset_name() const;
};

} // namespace wb::tools
