#include "engine/ui/draw_command.h"
#include "host/font_library.h"
#include "host/software_screen.h"
#include "host/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wb::host {
namespace {

// Children's names in the letters of other scripts, which the UI face lacks: drawn in the
// fallback faces, shaped, and as wide as they are measured (the caret and best fit measure them).
class TextFallbackTest : public ::testing::Test {
protected:
  TextFallbackTest() {
    SDL_Init(0);
    TTF_Init();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, k_width, k_height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_sdl = SDL_CreateSoftwareRenderer(m_surface);
  }
  ~TextFallbackTest() override {
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_surface);
    TTF_Quit();
    SDL_Quit();
  }

  // The text drawn white on black at the top left; the pixels of the surface, one value a pixel.
  std::vector<Uint32> drawn(FontLibrary& fonts, const std::string& text, int* width = nullptr) {
    TextTextures texts(*m_sdl, fonts);
    TextTextures::Rendered r =
        texts.get(std::string(FontLibrary::k_ui), k_size, 0, TextTextures::LineAlign::Left, text);
    if (width) *width = r.width;
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    if (r.texture) {
      SDL_Rect at{0, 0, r.width, r.height};
      SDL_RenderCopy(m_sdl, r.texture, nullptr, &at);
    }
    SDL_RenderPresent(m_sdl);
    return pixels();
  }

  // The surface drawn as drawn() draws a texture, for comparison.
  std::vector<Uint32> drawn(SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_sdl, &surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    SDL_Rect at{0, 0, surface.w, surface.h};
    SDL_RenderCopy(m_sdl, texture, nullptr, &at);
    SDL_RenderPresent(m_sdl);
    SDL_DestroyTexture(texture);
    return pixels();
  }
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> pixels(static_cast<size_t>(k_width) * k_height);
    for (int y = 0; y < k_height; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const char*>(m_surface->pixels) + y * m_surface->pitch);
      std::copy(row, row + k_width, pixels.begin() + static_cast<ptrdiff_t>(y) * k_width);
    }
    return pixels;
  }

  static size_t lit(const std::vector<Uint32>& pixels) {
    return static_cast<size_t>(
        std::count_if(pixels.begin(), pixels.end(), [](Uint32 p) { return (p & 0xffffff) != 0; }));
  }

  static constexpr int k_width = 900, k_height = 120, k_size = 48;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_sdl = nullptr;
};

TEST_F(TextFallbackTest, LettersTheUiFaceLacksAreDrawnInAFallbackFaceAsWideAsMeasured) {
  FontLibrary with(FontLibrary::installed_faces());
  FontLibrary::Faces own_only = FontLibrary::installed_faces();
  own_only.fallbacks.clear();
  FontLibrary without(own_only);
  ASSERT_NE(with.font(FontLibrary::k_ui, k_size), nullptr);
  for (const std::filesystem::path& face : with.installed_faces().fallbacks)
    EXPECT_TRUE(std::filesystem::is_regular_file(face)) << face << " is not installed";
  for (const char* text :
       {"Мия", "小明", "प्रिया", "Ζωή", "مريم", "נועה", "ஆதிரா", "สมชาย", "지민", "Zoë Мия 小明 प्रिया", "Anne\nМия"}) {
    SCOPED_TRACE(text);
    int width = 0;
    std::vector<Uint32> fallback = drawn(with, text, &width);
    std::vector<Uint32> boxes = drawn(without, text);
    EXPECT_GT(lit(fallback), 50u);
    EXPECT_NE(fallback, boxes) << "drawn as the UI face's missing-glyph boxes";
    EXPECT_EQ(width, with.width_of(FontLibrary::k_ui, k_size, text));
  }
  // A text the UI face has in full stays one run in it.
  EXPECT_EQ(with.runs(FontLibrary::k_ui, k_size, "Anne-Marie O'Brien").size(), 1u);
  EXPECT_EQ(with.runs(FontLibrary::k_ui, k_size, "Zoë Мия 小明").size(), 3u);
}

// A text the UI face has in full draws exactly as the face draws it on its own: set to the Latin
// script (or none) for shaping, and drawn by the wrapped renderer as before.
TEST_F(TextFallbackTest, ATextInTheUiFaceAloneDrawsAsBefore) {
  FontLibrary fonts(FontLibrary::installed_faces());
  TTF_Font* own = TTF_OpenFont(FontLibrary::installed_faces().ui.c_str(), k_size);
  ASSERT_NE(own, nullptr) << TTF_GetError();
  for (const char* text : {"Add a child", "Zoë Anne-Marie O'Brien José", "Wild\nAnimals", "( Leo )"}) {
    SCOPED_TRACE(text);
    std::vector<Uint32> shared = drawn(fonts, text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(own, text, SDL_Color{255, 255, 255, 255}, 0);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(shared, drawn(*surface));
    SDL_FreeSurface(surface);
  }
  TTF_CloseFont(own);
}

// Devanagari needs its script set for the shaper to join its conjuncts and place its vowel signs:
// the name drawn must be exactly what the Devanagari face draws when told the script.
TEST_F(TextFallbackTest, DevanagariIsShapedAsDevanagari) {
  FontLibrary fonts(FontLibrary::installed_faces());
  const char* name = "प्रिया";
  std::vector<FontLibrary::Run> runs = fonts.runs(FontLibrary::k_ui, k_size, name);
  ASSERT_EQ(runs.size(), 1u);
  TTF_Font* face = runs.front().font;
  TTF_SetFontScriptName(face, "Zzzz");
  int unshaped = 0, shaped = 0;
  TTF_SizeUTF8(face, name, &unshaped, nullptr);
  TTF_SetFontScriptName(face, "Deva");
  TTF_SizeUTF8(face, name, &shaped, nullptr);
  ASSERT_LT(shaped, unshaped) << "the conjunct and the vowel sign take less room than the letters apart";
  EXPECT_EQ(fonts.width_of(FontLibrary::k_ui, k_size, name), shaped);
}

// Best fit: a name too long for its box shrinks to the minimum size and is then cut short with an
// ellipsis, never running past the box's right edge; a name that fits is drawn as without it.
TEST_F(TextFallbackTest, ABestFitTextStaysInsideItsRectangle) {
  FontLibrary fonts(FontLibrary::installed_faces());
  const int w = 800, h = 160;
  std::unique_ptr<SoftwareScreen> screen = SoftwareScreen::create(w, h, fonts);
  ASSERT_NE(screen, nullptr);
  const Rect box{100.0f, 40.0f, 300.0f, 80.0f};
  // The columns of the screen where anything was drawn: first and one past the last.
  auto drawn_columns = [&](const std::string& text, float min_size, std::vector<Uint32>* pixels = nullptr) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = box;
    c.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    c.text = text;
    c.font = std::string(FontLibrary::k_ui);
    c.font_size = 38.0f;
    c.alignment = Text::Alignment::MiddleLeft;
    c.fit_min_size = min_size;
    std::vector<DrawCommand> commands{c};
    screen->draw(commands);
    SDL_Surface& s = screen->surface();
    int first = w, last = 0;
    if (pixels) pixels->clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const char*>(s.pixels) + y * s.pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s.format->BytesPerPixel), s.format, &r, &g, &b);
        if (pixels) pixels->push_back((Uint32(r) << 16) | (Uint32(g) << 8) | b);
        if (r || g || b) first = std::min(first, x), last = std::max(last, x + 1);
      }
    return std::pair{first, last};
  };
  const std::string long_names[] = {"Alexandrina Maximiliana Montgomery-Smith",
                                    "Мия Анастасия 小明 प्रिया Zoë-Josephine"};
  for (const std::string& name : long_names) {
    SCOPED_TRACE(name);
    auto [plain_first, plain_last] = drawn_columns(name, 0.0f);
    EXPECT_GT(plain_last, box.x + box.width) << "the name must be too long for the box to show anything";
    auto [first, last] = drawn_columns(name, 24.0f);
    EXPECT_GE(first, box.x);
    EXPECT_LE(last, box.x + box.width);
    EXPECT_GT(last - first, box.width * 0.8f) << "the fitted name uses the box";
  }
  std::vector<Uint32> fitted, plain;
  drawn_columns("Zoë", 24.0f, &fitted);
  drawn_columns("Zoë", 0.0f, &plain);
  EXPECT_EQ(fitted, plain);
}

} // namespace
} // namespace wb::host
