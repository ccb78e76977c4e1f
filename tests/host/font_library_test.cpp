/*
 * Checks that one shared font per face, set to whatever size is asked for, draws the same pixels
 * as a font opened at that size, and that a face whose file cannot be opened gives null. Both
 * fonts render the same text and the surfaces are compared row by row. The fixture keeps SDL_ttf
 * running around each test body, so a FontLibrary made there is gone before TTF_Quit.
 */
#include "host/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace wb::host {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The outline is put back to 0 because the shared font serves later cases, which would otherwise
// inherit it. A wrap width of 0 breaks lines only at newlines.
SurfacePtr render(TTF_Font* font, int outline, const char* text) {
  TTF_SetFontOutline(font, outline);
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0));
  TTF_SetFontOutline(font, 0);
  return surface;
}

// Compares w * BytesPerPixel bytes of each row and steps by each surface's own pitch: the padding
// after a row holds no pixels and may differ.
bool same_pixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  const size_t row = static_cast<size_t>(a.w) * a.format->BytesPerPixel;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const char*>(a.pixels) + static_cast<ptrdiff_t>(y) * a.pitch;
    const auto* rb = static_cast<const char*>(b.pixels) + static_cast<ptrdiff_t>(y) * b.pitch;
    if (std::memcmp(ra, rb, row) != 0) return false;
  }
  return true;
}

class FontLibraryTest : public ::testing::Test {
protected:
  FontLibraryTest() { TTF_Init(); }
  ~FontLibraryTest() override { TTF_Quit(); }
};

// One font per face serves every size: whatever sizes it went through before, a text drawn at a
// size must come out exactly as from a font opened at that size.
TEST_F(FontLibraryTest, AFaceSetToASizeDrawsAsAFontOpenedAtIt) {
  const FontLibrary::Faces faces = FontLibrary::installed_faces();
  FontLibrary fonts(faces);
  struct Case {
    std::string_view face;
    int size;
    int outline;
    const char* text;
  };
  // The words face goes 96, 31 with an outline, then 96 again, so a trace of the earlier settings
  // would show in the last drawing.
  const Case cases[] = {
      {FontLibrary::k_ui, 48, 0, "Common Words"}, {FontLibrary::k_ui, 12, 0, "Common Words"},
      {FontLibrary::k_words, 96, 0, "Cup"},       {FontLibrary::k_ui, 48, 3, "Wild\nAnimals"},
      {FontLibrary::k_words, 31, 2, "Airplane"},  {FontLibrary::k_words, 96, 0, "Cup"},
      {FontLibrary::k_ui, 200, 0, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.size) + ", outline " + std::to_string(c.outline));
    const std::filesystem::path& file = c.face == FontLibrary::k_words ? faces.words : faces.ui;
    TTF_Font* own = TTF_OpenFont(file.c_str(), c.size);
    ASSERT_NE(own, nullptr) << TTF_GetError();
    TTF_Font* shared = fonts.font(c.face, c.size);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(own));
    SurfacePtr expected = render(own, c.outline, c.text);
    SurfacePtr drawn = render(shared, c.outline, c.text);
    ASSERT_TRUE(expected && drawn);
    EXPECT_TRUE(same_pixels(*drawn, *expected));
    TTF_CloseFont(own);
  }
  // Seven cases but two faces: sizes add no open fonts.
  EXPECT_EQ(fonts.open_count(), 2u);
}

TEST_F(FontLibraryTest, AFaceThatCannotBeOpenedDrawsNothingAtAnySize) {
  FontLibrary fonts({"/no/such/words.ttf", "/no/such/ui.ttf", {}});
  EXPECT_EQ(fonts.font(FontLibrary::k_ui, 20), nullptr);
  EXPECT_EQ(fonts.font(FontLibrary::k_ui, 40), nullptr);
  EXPECT_EQ(fonts.font("unknown", 40), nullptr);
  EXPECT_EQ(fonts.open_count(), 0u);
}

} // namespace
} // namespace wb::host
