/*
 * Tells which characters of a UTF-8 text a font cannot draw. The constructor opens the font
 * through FreeType and selects its Unicode map, which missing then queries for each decoded code
 * point. describe_code_point makes a result readable in an error message.
 */
#include "tools/common/glyph_coverage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ft2build.h>
#include <stdexcept>
#include FT_FREETYPE_H
#include <utf8proc.h>

namespace wb::tools {

struct GlyphCoverage::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library, which would otherwise free it first. The null checks cover a
  // constructor that threw halfway: m_face already exists by then and is still destroyed.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphCoverage::GlyphCoverage(const std::string& font_path)
    : m_face(std::make_unique<Face>()), m_font_name(std::filesystem::path(font_path).filename().string()) {
  if (FT_Init_FreeType(&m_face->library) != 0) throw std::runtime_error("cannot start FreeType");
  if (FT_New_Face(m_face->library, font_path.c_str(), 0, &m_face->face) != 0)
    throw std::runtime_error(font_path + ": cannot open the font");
  if (FT_Select_Charmap(m_face->face, FT_ENCODING_UNICODE) != 0)
    throw std::runtime_error(font_path + ": the font has no Unicode character map");
}

// Defined here because unique_ptr can delete a Face only where the type is complete.
GlyphCoverage::~GlyphCoverage() = default;

std::vector<char32_t> GlyphCoverage::missing(std::string_view text) const {
  std::vector<char32_t> lacking;
  auto at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t code_point = 0;
    const auto length = utf8proc_iterate(at, left, &code_point);
    // Decoding ends at the first invalid sequence; what was found before it is still returned.
    if (length <= 0) break;
    at += length;
    left -= length;
    // Spaces and the line breaks inside category names need no glyph.
    if (code_point == ' ' || code_point == '\n') continue;
    const auto character = static_cast<char32_t>(code_point);
    // FreeType gives index 0 for a character the font lacks. Each is listed once, in order of
    // first appearance.
    if (FT_Get_Char_Index(m_face->face, static_cast<FT_ULong>(code_point)) == 0 &&
        std::find(lacking.begin(), lacking.end(), character) == lacking.end())
      lacking.push_back(character);
  }
  return lacking;
}

std::string describe_code_point(char32_t code_point) {
  char hex[16];
  // Pads to at least four digits: 0xE9 gives "U+00E9", 0x1F600 gives "U+1F600".
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code_point));
  utf8proc_uint8_t bytes[4];
  const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code_point), bytes);
  return std::string(hex) + " '" + std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)) +
         "'";
}

} // namespace wb::tools
