/*
 * Opens a colour bitmap font and turns a code point sequence into a premultiplied float picture.
 * Opening loads the face, selects its first strike and builds a HarfBuzz font on that same face.
 * Rendering first shapes the sequence down to one glyph index, then has FreeType load that glyph
 * and copies its pixels out. Loading overwrites the glyph slot of the shared face, so although
 * render is const, one font must not render on two threads at once.
 */
#include "tools/emoji_png/emoji_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <hb-ft.h>
#include <hb.h>
#include <stdexcept>

namespace wb::tools {

struct EmojiFont::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;

  // Releases in reverse order of creation, since the shaper uses the face and the face belongs to
  // the library. The null checks let a partly filled set be destroyed when open throws midway.
  ~Handles() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

class ShapingBuffer {
public:
  ShapingBuffer() : m_buffer(hb_buffer_create()) {}
  ~ShapingBuffer() { hb_buffer_destroy(m_buffer); }
  ShapingBuffer(const ShapingBuffer&) = delete;
  ShapingBuffer& operator=(const ShapingBuffer&) = delete;
  hb_buffer_t* get() const { return m_buffer; }

private:
  hb_buffer_t* m_buffer;
};

} // namespace

std::string describe_codepoints(const std::vector<char32_t>& codepoints) {
  std::string text;
  for (char32_t codepoint : codepoints) {
    char hex[16];
    // Pads to at least four digits, so 0x23 prints as "0023" and 0x1F426 as "1F426".
    std::snprintf(hex, sizeof(hex), "%s%04X", text.empty() ? "" : " ", static_cast<unsigned>(codepoint));
    text += hex;
  }
  return text;
}

// Reads the first strike without a check, relying on open to have refused faces that have none.
EmojiFont::EmojiFont(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {
  m_strike_width = m_handles->face->available_sizes[0].width;
  m_strike_height = m_handles->face->available_sizes[0].height;
}

EmojiFont::~EmojiFont() = default;

std::unique_ptr<EmojiFont> EmojiFont::open(const std::string& path) {
  auto handles = std::make_unique<Handles>();
  if (FT_Init_FreeType(&handles->library) != 0) throw std::runtime_error("cannot initialise FreeType");
  if (FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0)
    throw std::runtime_error(path + ": cannot open the font");
  if (!FT_HAS_COLOR(handles->face) || handles->face->num_fixed_sizes < 1)
    throw std::runtime_error(path + ": not a colour bitmap font");
  // Colour bitmap fonts cannot be scaled by FreeType: pick the strike and scale the bitmaps.
  if (FT_Select_Size(handles->face, 0) != 0) throw std::runtime_error(path + ": cannot select the bitmap strike");
  // Created after the strike is selected, because HarfBuzz takes its scale from the face's current
  // size.
  handles->shaper = hb_ft_font_create_referenced(handles->face);
  return std::unique_ptr<EmojiFont>(new EmojiFont(std::move(handles)));
}

unsigned EmojiFont::glyph_for(const std::vector<char32_t>& codepoints) const {
  ShapingBuffer buffer;
  std::vector<std::uint32_t> text(codepoints.begin(), codepoints.end());
  hb_buffer_add_utf32(buffer.get(), text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  // Variation selectors and joiners left over after shaping are not pictures; drop them so that
  // a supported sequence comes out as exactly one glyph.
  hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  hb_shape(m_handles->shaper, buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  // After shaping, the codepoint field holds a glyph index rather than a character, and index 0 is
  // the font's missing glyph. An empty sequence gives a count of 0 and throws too.
  if (count != 1 || glyphs[0].codepoint == 0)
    throw std::runtime_error("the emoji font has no picture for " + describe_codepoints(codepoints) +
                             (count > 1 ? " (it shapes into " + std::to_string(count) + " glyphs)" : ""));
  return glyphs[0].codepoint;
}

PremultipliedImage EmojiFont::render(const std::vector<char32_t>& codepoints) const {
  const unsigned glyph = glyph_for(codepoints);
  FT_Face face = m_handles->face;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0)
    throw std::runtime_error("cannot load the glyph for " + describe_codepoints(codepoints));
  // Refers to the face's own slot, which the next load overwrites, so the pixels are copied into
  // the image before returning.
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0)
    throw std::runtime_error("the glyph for " + describe_codepoints(codepoints) + " is not a colour bitmap");

  // FreeType hands colour bitmaps over as premultiplied BGRA.
  PremultipliedImage image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (int y = 0; y < image.height; ++y) {
    // Steps by pitch, not width * 4, because bitmap rows may carry padding.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* in = row + x * 4;
      float* out = image.at(x, y);
      out[0] = in[2] / 255.0f;
      out[1] = in[1] / 255.0f;
      out[2] = in[0] / 255.0f;
      out[3] = in[3] / 255.0f;
    }
  }
  return image;
}

} // namespace wb::tools
