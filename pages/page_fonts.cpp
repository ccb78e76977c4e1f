#include "pages/page_fonts.h"

#include "engine/core/log.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#ifndef WORDBLOOM_PAGE_WORD_FONT
#define WORDBLOOM_PAGE_WORD_FONT "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
#endif
#ifndef WORDBLOOM_PAGE_UI_FONT
#define WORDBLOOM_PAGE_UI_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
#endif

// cairo keeps the FreeType face as long as its font face lives (the PDF surface may hold it until
// it is finished), so the face is handed to cairo to close.
struct PageFonts::Opened {
  cairo_font_face_t* face = nullptr;
  hb_font_t* shaper = nullptr;
  ~Opened() {
    if (shaper) hb_font_destroy(shaper);
    if (face) cairo_font_face_destroy(face);
  }
};

PageFonts::Files PageFonts::InstalledFiles() { return {WORDBLOOM_PAGE_WORD_FONT, WORDBLOOM_PAGE_UI_FONT}; }

namespace {

const cairo_user_data_key_t k_ft_face_key{};

void close_ft_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// One FreeType library for the program's life: cairo caches font faces beyond the life of the
// fonts that made them, and a face must be closed before its library.
FT_Library free_type() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) {
      wb::log_error("pages: FreeType could not be started");
      return static_cast<FT_Library>(nullptr);
    }
    return made;
  }();
  return library;
}

} // namespace

PageFonts::PageFonts(const Files& files) {
  auto open = [](const std::filesystem::path& file) -> std::unique_ptr<Opened> {
    FT_Library library = free_type();
    FT_Face ft_face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), 0, &ft_face) != 0) {
      wb::log_error("pages: cannot open the font '{}'", file.string());
      return nullptr;
    }
    auto opened = std::make_unique<Opened>();
    opened->face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    if (cairo_font_face_set_user_data(opened->face, &k_ft_face_key, ft_face, close_ft_face) != CAIRO_STATUS_SUCCESS) {
      FT_Done_Face(ft_face);
      return nullptr;
    }
    // HarfBuzz reads the file on its own and shapes in font units, whatever size cairo gives the
    // FreeType face while it draws.
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* hb_face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    opened->shaper = hb_font_create(hb_face);
    hb_face_destroy(hb_face);
    hb_ot_font_set_funcs(opened->shaper);
    return opened;
  };
  m_words = open(files.words);
  m_ui = open(files.ui);
}

PageFonts::~PageFonts() {
  m_words.reset();
  m_ui.reset();
}

bool PageFonts::valid() const { return m_words && m_ui; }

cairo_font_face_t* PageFonts::cairo_face(Face face) const {
  const Opened* opened = face == Face::Words ? m_words.get() : m_ui.get();
  return opened ? opened->face : nullptr;
}

hb_font_t* PageFonts::shaper(Face face) const {
  const Opened* opened = face == Face::Words ? m_words.get() : m_ui.get();
  return opened ? opened->shaper : nullptr;
}
