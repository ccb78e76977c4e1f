#pragma once

#include "tools/common/premultiplied_image.h"

#include <memory>
#include <string>
#include <vector>

namespace wb::tools {

// A colour emoji font (bitmap strikes, as the Noto colour emoji font ships them). Sequences such
// as keycaps and joined emoji are shaped into their single picture glyph, so the table may name a
// picture by any sequence the font supports.
class EmojiFont {
public:
  // Throws std::runtime_error when the file cannot be opened or holds no colour bitmap strike.
  static std::unique_ptr<EmojiFont> open(const std::string& path);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // The size of the font's bitmap strike in pixels; every picture is drawn within it.
  int strike_width() const { return m_strike_width; }
  int strike_height() const { return m_strike_height; }

  // The picture of one emoji at the strike's size. Throws std::runtime_error when the font has
  // no single glyph for the sequence, so that a missing picture fails the build.
  PremultipliedImage render(const std::vector<char32_t>& codepoints) const;

private:
  struct Handles;
  explicit EmojiFont(std::unique_ptr<Handles> handles);
  unsigned glyph_for(const std::vector<char32_t>& codepoints) const;

  std::unique_ptr<Handles> m_handles;
  int m_strike_width = 0;
  int m_strike_height = 0;
};

// "1F426 200D 2B1B", for messages.
std::string describe_codepoints(const std::vector<char32_t>& codepoints);

} // namespace wb::tools
