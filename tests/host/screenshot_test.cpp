/*
 * Draws a hand-built scene through the headless session's screenshot command, loads the PNG and
 * compares single pixels with the colours worked out from the scene's geometry. The fixture builds
 * the scene in its constructor; each test calls shoot() first, because at() and expect_pixels()
 * read the surface it loads. The positions in build() and the sample points in the tests depend on
 * each other, so moving a control means moving its samples.
 */
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "host/headless_session.h"
#include "host/script.h"
#include "tests/host/test_ui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <span>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

using test::make_image;
using test::make_picture;
using test::make_rect;
using test::Rgba;

constexpr Color k_red{1, 0, 0, 1};
constexpr Color k_white{1, 1, 1, 1};

struct Pixel {
  int r, g, b;
};

// A screen pixel and the colour it must have.
struct PixelCase {
  const char* what;
  int x, y;
  Pixel want;
};

// A known screen, drawn by the screenshot command and read back from the PNG file. The canvas
// matches the 1136 x 640 screen, so canvas units are pixels and the screen centre is (568, 320).
class ScreenshotTest : public ::testing::Test {
protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  ScreenshotTest() : m_dir(std::filesystem::temp_directory_path() / ("wb-shot-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_dir);
    HeadlessSession::Settings s;
    s.content_dir = m_dir;
    s.resource_dir = m_dir;
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    build(m_session->engine().world());
  }
  ~ScreenshotTest() override {
    if (m_shot) SDL_FreeSurface(m_shot);
    // The session was given m_dir as its content and resource directory, so it goes before the
    // directory is deleted.
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  // Positions are offsets of a control's centre from its parent's centre, with y upwards, so (x,
  // y) under the scene lands at screen (568 + x, 320 - y): {300, 150} becomes (868, 170).
  void build(World& world) {
    Object& scene = test::make_canvas(world, "Scene");
    Object& background = make_rect(world, scene, "Background", {0, 0}, {1136, 640});
    background.add_component<Image>().set_color(k_red);
    // Left half green, right half blue.
    Picture halves = make_picture("halves", 2, 1, [](int x, int) {
      return x == 0 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
    });
    make_image(world, scene, "Halves", {-300, 0}, {200, 100}, k_white).get_component<Image>()->set_picture(halves);
    Picture white = make_picture("white", 4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; });
    make_image(world, scene, "Tinted", {0, 0}, {100, 100}, {1, 1, 0, 1}).get_component<Image>()->set_picture(white);
    make_image(world, scene, "HalfBlack", {300, 150}, {100, 100}, {0, 0, 0, 0.5f});
    // Covers x 768..968; with a fill of 0.5 the blue must stop at 868, so the samples at 790 and
    // 950 differ.
    make_image(world, scene, "HalfFilled", {300, -150}, {200, 50}, {0, 0, 1, 1})
        .get_component<Image>()
        ->set_fill_amount(0.5f);
    // Lying flat it would cover x 168..368; turned by 90 degrees it covers x 258..278 and y
    // 420..620, so (268, 440) is green and (188, 520) is background.
    Object& bar = make_image(world, scene, "Turned", {-300, -200}, {200, 20}, {0, 1, 0, 1});
    bar.transform().set_local_rotation({0, 0, 90});
    // A 2 x 1 picture kept in proportion in a 100 x 100 box is 100 x 50, at y 495..545, so y 485
    // shows the red behind.
    auto* kept = make_image(world, scene, "Kept", {0, -200}, {100, 100}, k_white).get_component<Image>();
    kept->set_picture(halves);
    kept->set_preserve_aspect(true);
    Object& hidden = make_image(world, scene, "Switched", {300, 0}, {100, 100}, {0, 0, 0, 1});
    hidden.get_component<Image>()->set_enabled(false);
    // A masked viewport at screen x 38..138, y 100..180, with a green child reaching out of it to
    // the right (screen x 88..188) and a blue one wholly outside it (screen x 198..258).
    Object& viewport = make_rect(world, scene, "Viewport", {-480, 180}, {100, 80});
    viewport.add_component<RectMask>();
    make_image(world, viewport, "Across", {50, 0}, {100, 40}, {0, 1, 0, 1});
    make_image(world, viewport, "Beyond", {170, 0}, {60, 40}, {0, 0, 1, 1});
    auto& title = make_rect(world, scene, "Title", {0, 250}, {600, 100}).add_component<Text>();
    title.set_text("Hello");
    title.set_font("words");
    title.set_font_size(80);
    title.set_color(k_white);
    title.set_alignment(Text::Alignment::MiddleCenter);
  }

  void shoot() {
    auto file = m_dir / "shots" / "screen.png";
    auto parsed = Script::parse("screenshot " + file.string());
    ASSERT_TRUE(parsed.ok());
    std::ostringstream errors;
    ASSERT_EQ(m_session->run(parsed.value(), "shot.script", errors), 0) << errors.str();
    m_shot = IMG_Load(file.c_str());
    ASSERT_NE(m_shot, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, whatever format the PNG loaded
    // as; at() relies on that. The conversion returns a new surface, so the loaded one is freed
    // here and the new one by the destructor.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(m_shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(m_shot);
    m_shot = rgba;
  }

  Pixel at(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(m_shot->pixels) + y * m_shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  void expect_pixels(std::span<const PixelCase> cases) const {
    for (const PixelCase& c : cases) {
      SCOPED_TRACE(c.what);
      Pixel got = at(c.x, c.y);
      // The tolerance of 3 takes up rounding in blending: half-transparent black over red is
      // 127.5, stored as 127 or 128.
      EXPECT_NEAR(got.r, c.want.r, 3);
      EXPECT_NEAR(got.g, c.want.g, 3);
      EXPECT_NEAR(got.b, c.want.b, 3);
    }
  }

  std::filesystem::path m_dir;
  std::unique_ptr<HeadlessSession> m_session;
  SDL_Surface* m_shot = nullptr;
};

TEST_F(ScreenshotTest, ImagesAreWhereTheLayoutPutsThemInTheirColours) {
  shoot();
  ASSERT_EQ(m_shot->w, 1136);
  ASSERT_EQ(m_shot->h, 640);
  const PixelCase cases[] = {
      {"background", 10, 10, {255, 0, 0}},
      {"picture, left half", 190, 320, {0, 255, 0}},
      {"picture, right half", 350, 320, {0, 0, 255}},
      {"white picture tinted yellow", 568, 320, {255, 255, 0}},
      {"half-transparent black over red", 868, 170, {128, 0, 0}},
      {"filled half, shown", 790, 470, {0, 0, 255}},
      {"filled half, not shown", 950, 470, {255, 0, 0}},
      {"bar turned upright, centre", 268, 520, {0, 255, 0}},
      {"bar turned upright, along", 268, 440, {0, 255, 0}},
      {"bar turned upright, across", 188, 520, {255, 0, 0}},
      {"kept in proportion, inside", 545, 520, {0, 255, 0}},
      {"kept in proportion, above", 545, 485, {255, 0, 0}},
      {"switched-off image", 868, 320, {255, 0, 0}},
  };
  expect_pixels(cases);
}

TEST_F(ScreenshotTest, MaskedControlsAreDrawnInsideTheMaskOnly) {
  shoot();
  // The mask's right edge is at x 138; the samples at 137 and 139 catch a clip that is two pixels
  // off either way.
  const PixelCase cases[] = {
      {"reaching out, the part inside", 110, 140, {0, 255, 0}},
      {"reaching out, its last pixel inside", 137, 140, {0, 255, 0}},
      {"reaching out, its first pixel outside", 139, 140, {255, 0, 0}},
      {"reaching out, the part outside", 170, 140, {255, 0, 0}},
      {"wholly outside", 228, 140, {255, 0, 0}},
  };
  expect_pixels(cases);
}

TEST_F(ScreenshotTest, TextIsDrawnInItsRectangleOnly) {
  shoot();
  int white_inside = 0, white_outside = 0;
  for (int y = 0; y < 640; y += 2)
    for (int x = 0; x < 1136; x += 2) {
      Pixel p = at(x, y);
      // The limit of 240 leaves out glyph edges blended with the red background, whose green and
      // blue are lower.
      bool white = p.r > 240 && p.g > 240 && p.b > 240;
      bool in_title = x >= 268 && x < 868 && y >= 20 && y < 120;
      bool in_images = y >= 250; // the white pictures below the title
      if (white && in_title) ++white_inside;
      if (white && !in_title && !in_images) ++white_outside;
    }
  // Without a minimum inside, a screen with no text at all would pass the check for none outside.
  EXPECT_GT(white_inside, 100);
  EXPECT_EQ(white_outside, 0);
}

} // namespace
} // namespace wb::host
