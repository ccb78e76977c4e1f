#include "host/turned_picture.h"

#include "tests/host/memory_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wb::host {
namespace {

struct Rgb {
  int r, g, b;
};

// A software renderer on a memory surface and a 40 x 40 picture of four coloured quarters, made
// as the scaled copies are: a render target texture. Drawn straight into the surface (true) or
// through a texture of its own, as on a render target (false).
class TurnedPictureTest : public test::MemoryScreenTest, public ::testing::WithParamInterface<bool> {
protected:
  TurnedPictureTest() : MemoryScreenTest(k_size, k_size) {}

  void SetUp() override {
    MemoryScreenTest::SetUp();
    if (HasFatalFailure()) return;
    m_picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k_side, k_side);
    ASSERT_NE(m_picture, nullptr);
    SDL_SetRenderTarget(m_renderer, m_picture);
    const int half = k_side / 2;
    for (int i = 0; i < 4; ++i) {
      const Rgb c = k_quarters[static_cast<size_t>(i)];
      SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                             255);
      const SDL_Rect quarter{(i % 2) * half, (i / 2) * half, half, half};
      SDL_RenderFillRect(m_renderer, &quarter);
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
  }
  void TearDown() override {
    SDL_DestroyTexture(m_picture);
    MemoryScreenTest::TearDown();
  }

  // The picture's pixels kept, then drawn turned with the alpha given.
  bool draw(TurnedPicture& turned, const TurnedPicture::Turn& t, Uint8 alpha = 255) {
    const SDL_Rect whole{0, 0, k_side, k_side};
    if (!turned.has(m_picture, whole) && !turned.keep(*m_renderer, m_picture, whole, *m_picture)) return false;
    return turned.draw(*m_renderer, GetParam() ? m_surface : nullptr, m_picture, whole, t, 255, 255, 255, alpha);
  }

  Rgb pixel(int x, int y) const {
    SDL_RenderFlush(m_renderer);
    const auto* p = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  // The picture drawn side x side with its centre at (50, 50).
  TurnedPicture::Turn turn(double degrees, float side = static_cast<float>(k_side)) const {
    const float at = 50.0f - side / 2.0f;
    return {{at, at}, {side, side}, {50.0f, 50.0f}, degrees, false, false, {0, 0, k_size, k_size}};
  }

  static constexpr int k_size = 100;
  static constexpr int k_side = 40;
  // Top-left, top-right, bottom-left, bottom-right.
  static constexpr std::array<Rgb, 4> k_quarters{{{250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {250, 250, 0}}};
  SDL_Texture* m_picture = nullptr;
};

void expect_rgb(Rgb got, Rgb want, const std::string& where) {
  EXPECT_TRUE(std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2)
      << where << ": " << got.r << "," << got.g << "," << got.b << " instead of " << want.r << "," << want.g << ","
      << want.b;
}

TEST_P(TurnedPictureTest, EachQuarterLandsWhereTheTurnAndMirrorTakeIt) {
  struct Case {
    const char* name;
    double degrees;
    bool flip_x;
    // The side it is drawn at (the picture's is 40).
    float side;
    // Which quarter of the picture shows at the top-left, top-right, bottom-left, bottom-right.
    std::array<int, 4> shown;
  };
  const std::array<Case, 5> cases{{
      {"a quarter turn clockwise", 90.0, false, 40.0f, {2, 0, 3, 1}},
      {"a quarter turn the other way", -90.0, false, 40.0f, {1, 3, 0, 2}},
      {"half a turn", 180.0, false, 40.0f, {3, 2, 1, 0}},
      {"mirrored, then a quarter turn clockwise", 90.0, true, 40.0f, {3, 1, 2, 0}},
      {"drawn at 1.5 times its size, a quarter turn clockwise", 90.0, false, 60.0f, {2, 0, 3, 1}},
  }};
  // Probes inside each quarter, and one beside the square that a picture drawn at 40 leaves clear.
  const std::array<SDL_Point, 4> probes{{{40, 40}, {60, 40}, {40, 60}, {60, 60}}};
  for (const Case& c : cases) {
    SDL_RenderClear(m_renderer);
    TurnedPicture::Turn t = turn(c.degrees, c.side);
    t.flip_x = c.flip_x;
    TurnedPicture turned;
    ASSERT_TRUE(draw(turned, t)) << c.name;
    for (size_t i = 0; i < probes.size(); ++i)
      expect_rgb(pixel(probes[i].x, probes[i].y), k_quarters[static_cast<size_t>(c.shown[i])],
                 std::string(c.name) + ", probe " + std::to_string(i));
    // Nothing beyond the turned square; the larger one reaches further.
    expect_rgb(pixel(25, 45), c.side > 50.0f ? k_quarters[static_cast<size_t>(c.shown[0])] : Rgb{0, 0, 0},
               std::string(c.name) + ", beside");
  }
}

TEST_P(TurnedPictureTest, TintsBlendsAndKeepsWithinItsBounds) {
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 200, 255);
  SDL_RenderClear(m_renderer);
  TurnedPicture::Turn t = turn(30.0);
  // Only the left half of the output may be drawn.
  t.bounds = {0, 0, 50, k_size};
  TurnedPicture turned;
  ASSERT_TRUE(draw(turned, t, 128));
  // The top-left quarter, red at half strength over the blue.
  expect_rgb(pixel(44, 42), {125, 0, 100}, "half over the blue");
  for (int y = 0; y < k_size; ++y)
    for (int x = 50; x < k_size; ++x)
      if (pixel(x, y).b != 200) {
        ADD_FAILURE() << "drawn outside its bounds at (" << x << ", " << y << ")";
        return;
      }
  // And the render target is left as it was.
  EXPECT_EQ(SDL_GetRenderTarget(m_renderer), nullptr);
}

// The pixels are read once: drawn again, the picture shows what it held when they were read, until
// its texture is forgotten (freed) or it goes undrawn for a while.
TEST_P(TurnedPictureTest, DrawsFromThePixelsReadOnceUntilThePictureIsForgotten) {
  TurnedPicture turned;
  const SDL_Rect whole{0, 0, k_side, k_side};
  EXPECT_FALSE(turned.draw(*m_renderer, m_surface, m_picture, whole, turn(90.0), 255, 255, 255, 255))
      << "drawn with no pixels kept";
  ASSERT_TRUE(draw(turned, turn(90.0)));
  EXPECT_GE(turned.bytes(), 4LL * k_side * k_side);
  // The picture painted over in white after its pixels were kept.
  SDL_SetRenderTarget(m_renderer, m_picture);
  SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 255);
  SDL_RenderClear(m_renderer);
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  ASSERT_TRUE(draw(turned, turn(90.0)));
  expect_rgb(pixel(40, 40), k_quarters[2], "kept pixels");
  turned.forget(m_picture);
  EXPECT_EQ(turned.bytes(), 0);
  ASSERT_TRUE(draw(turned, turn(90.0)));
  expect_rgb(pixel(40, 40), {255, 255, 255}, "read again after forgetting");
  for (std::uint64_t i = 0; i <= TurnedPicture::k_keep_frames + 1; ++i) turned.end_frame();
  EXPECT_FALSE(turned.has(m_picture, whole)) << "kept though not drawn for a while";
}

INSTANTIATE_TEST_SUITE_P(Outputs, TurnedPictureTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& output) {
                           return output.param ? "IntoTheSurface" : "ThroughATexture";
                         });

// Both ways of drawing give the same pixels, to within the rounding of the renderer's own
// blending: a picture half faded, tinted, over a coloured screen, at an angle that samples between
// pixels everywhere.
TEST_F(TurnedPictureTest, IntoTheSurfaceLooksAsThroughATexture) {
  const SDL_Rect whole{0, 0, k_side, k_side};
  auto drawn = [&](SDL_Surface* output) {
    SDL_SetRenderDrawColor(m_renderer, 30, 120, 200, 255);
    SDL_RenderClear(m_renderer);
    TurnedPicture turned;
    EXPECT_TRUE(turned.keep(*m_renderer, m_picture, whole, *m_picture));
    TurnedPicture::Turn t = turn(33.0, 57.0f);
    t.flip_y = true;
    EXPECT_TRUE(turned.draw(*m_renderer, output, m_picture, whole, t, 200, 180, 255, 150));
    SDL_RenderFlush(m_renderer);
    const auto* p = static_cast<const Uint8*>(m_surface->pixels);
    return std::vector<Uint8>(p, p + static_cast<ptrdiff_t>(m_surface->pitch) * m_surface->h);
  };
  const std::vector<Uint8> direct = drawn(m_surface), through = drawn(nullptr);
  int largest = 0, changed = 0;
  for (size_t i = 0; i < direct.size(); ++i) {
    if (i % 4 == 3) continue;
    largest = std::max(largest, std::abs(direct[i] - through[i]));
    changed += direct[i] != 30 && direct[i] != 120 && direct[i] != 200;
  }
  EXPECT_LE(largest, 1);
  EXPECT_GT(changed, 1000) << "the picture was not drawn";
}

} // namespace
} // namespace wb::host
