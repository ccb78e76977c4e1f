#pragma once

#include <string>
#include <vector>

namespace wb::tools {

// One row of the words table: a word of a category and the code points of its picture (one emoji,
// possibly a sequence such as a keycap or a joined emoji).
struct WordEntry {
  std::string category;
  std::string word;
  std::vector<char32_t> codepoints;
  int line = 0;

  // The asset name of the word's picture in the picture bundle. Toys carry a prefix because the
  // play mode looks them up as "Toys_" + word.
  std::string picture_asset_name() const;
};

} // namespace wb::tools
