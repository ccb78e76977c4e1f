#include "engine/ui/draw_command.h"
#include "host/font_library.h"
#include "host/picture_textures.h"
#include "host/software_screen.h"
#include "tests/host/test_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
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

} // namespace
} // namespace wb::host
