#include "engine/ui/draw_command.h"
#include "host/font_library.h"
#include "host/picture_textures.h"
#include "host/software_screen.h"
#include "tests/host/test_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace wb::host {
namespace {

DrawCommand image(Rect rect, Color color, Picture picture = {}) {
  DrawCommand c;
  c.rect = rect;
  c.pivot = {rect.x + rect.width / 2, rect.y + rect.height / 2};
  c.color = color;
  c.picture = std::move(picture);
  return c;
}

SDL_Color pixel(const SoftwareScreen& screen, int x, int y) {
  const SDL_Surface& s = screen.surface();
  Uint32 value = 0;
  std::memcpy(&value, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
  SDL_Color c{};
  SDL_GetRGBA(value, s.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// A picture that has been out of sight long enough loses its texture, and must be decoded again
// when it comes back, in both renderers: drawn blank, it would leave a hole in the screen.
TEST(PictureTexturesTest, APictureBackInSightAfterItsTextureWentIsDecodedAgain) {
  FontLibrary fonts(FontLibrary::installed_faces());
  for (bool cached : {true, false}) {
    SCOPED_TRACE(cached ? "with cached layers" : "drawn whole");
    auto screen = SoftwareScreen::create(40, 20, fonts, Renderer::Options{.cache_layers = cached});
    ASSERT_NE(screen, nullptr);
    Picture green = test::make_picture("green", 4, 4, [](int, int) { return test::Rgba{0, 255, 0, 255}; });
    const DrawCommand background = image({0, 0, 40, 20}, {0, 0, 1, 1});
    const DrawCommand shown = image({0, 0, 20, 20}, {1, 1, 1, 1}, green);
    // Something changes in every frame, so that every frame is drawn.
    const DrawCommand blinking[2] = {image({30, 0, 10, 20}, {1, 0, 0, 1}), image({30, 0, 10, 20}, {1, 1, 0, 1})};

    std::vector<DrawCommand> with_picture{background, shown, blinking[0]};
    screen->draw(with_picture);
    EXPECT_EQ(pixel(*screen, 10, 10).g, 255);
    EXPECT_EQ(screen->renderer().pictures().size(), 1u);

    for (std::uint64_t frame = 0; frame <= PictureTextures::k_keep_frames; ++frame) {
      std::vector<DrawCommand> without{background, blinking[(frame + 1) % 2]};
      screen->draw(without);
    }
    EXPECT_EQ(screen->renderer().pictures().size(), 0u);
    EXPECT_EQ(pixel(*screen, 10, 10).b, 255);

    screen->draw(with_picture);
    SDL_Color back = pixel(*screen, 10, 10);
    EXPECT_EQ(back.g, 255);
    EXPECT_EQ(back.b, 0);
  }
}

// A small picture of one colour is known as that colour, and drawn stretched as a plain fill of it
// under the draw's tint; a picture of two colours is not.
TEST(PictureTexturesTest, AStretchedPictureOfOneColourFillsItsRectangleInThatColour) {
  FontLibrary fonts(FontLibrary::installed_faces());
  auto plain = SoftwareScreen::create(60, 40, fonts, Renderer::Options{.cache_layers = false});
  auto other = SoftwareScreen::create(60, 40, fonts, Renderer::Options{.cache_layers = false});
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(other, nullptr);
  const Picture cream = test::make_picture("cream", 4, 4, [](int, int) { return test::Rgba{255, 244, 220, 255}; });
  const Picture halves = test::make_picture("halves", 4, 4, [](int x, int) {
    return x < 2 ? test::Rgba{255, 244, 220, 255} : test::Rgba{0, 0, 255, 255};
  });
  const std::vector<DrawCommand> fill{image({0, 0, 60, 40}, {0, 0, 1, 1}),
                                      image({5.5f, 3.25f, 41.5f, 30.0f}, {1, 0.5f, 1, 0.75f}, cream)};
  plain->draw(fill);
  EXPECT_TRUE(plain->renderer().pictures().plain_colour(cream).has_value());
  const std::optional<SDL_Color> colour = plain->renderer().pictures().plain_colour(cream);
  ASSERT_TRUE(colour.has_value());
  EXPECT_EQ(colour->r, 255);
  EXPECT_EQ(colour->g, 244);
  EXPECT_EQ(colour->b, 220);
  EXPECT_EQ(colour->a, 255);
  // Tinted: red 255, green 244 * 0.5 = 122, over the blue by three quarters.
  const SDL_Color inside = pixel(*plain, 20, 20);
  EXPECT_NEAR(inside.r, 191, 1);
  EXPECT_NEAR(inside.g, 92, 1);
  EXPECT_NEAR(inside.b, 229, 1);
  EXPECT_EQ(pixel(*plain, 50, 20).b, 255) << "filled beyond its rectangle";

  other->draw(
      std::vector<DrawCommand>{image({0, 0, 60, 40}, {0, 0, 1, 1}), image({0, 0, 20, 20}, {1, 1, 1, 1}, halves)});
  EXPECT_FALSE(other->renderer().pictures().plain_colour(halves).has_value());
  EXPECT_FALSE(other->renderer().pictures().plain_colour(Picture{}).has_value());
}

} // namespace
} // namespace wb::host
