#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb::tools {

// Tells which characters of a text a font file has no glyph for, so that the build refuses a word
// the card would draw as an empty box (or in a fallback face that looks out of place).
class GlyphCoverage {
public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit GlyphCoverage(const std::string& font_path);
  ~GlyphCoverage();
  GlyphCoverage(const GlyphCoverage&) = delete;
  GlyphCoverage& operator=(const GlyphCoverage&) = delete;

  // The code points of text, in order and each once, that the font lacks; spaces, line breaks and
  // invalid UTF-8 (refused earlier by the table) are not asked for.
  std::vector<char32_t> missing(std::string_view text) const;
  const std::string& font_name() const { return m_font_name; }

private:
  struct Face;
  std::unique_ptr<Face> m_face;
  std::string m_font_name;
};

// "U+0153 'œ'" for messages.
std::string describe_code_point(char32_t code_point);

} // namespace wb::tools
