#include "host/turned_picture.h"

#include "tests/host/memory_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace wb::host {
namespace {

struct Rgb {
  int r, g, b;
};

// A software renderer on a memory surface and a 40 x 40 picture of four coloured quarters, made
// as the scaled copies are: a render target texture.
class TurnedPictureTest : public test::MemoryScreenTest {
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

TEST_F(TurnedPictureTest, EachQuarterLandsWhereTheTurnAndMirrorTakeIt) {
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
    ASSERT_TRUE(TurnedPicture().draw(*m_renderer, *m_picture, t, 255, 255, 255, 255)) << c.name;
    for (size_t i = 0; i < probes.size(); ++i)
      expect_rgb(pixel(probes[i].x, probes[i].y), k_quarters[static_cast<size_t>(c.shown[i])],
                 std::string(c.name) + ", probe " + std::to_string(i));
    // Nothing beyond the turned square; the larger one reaches further.
    expect_rgb(pixel(25, 45), c.side > 50.0f ? k_quarters[static_cast<size_t>(c.shown[0])] : Rgb{0, 0, 0},
               std::string(c.name) + ", beside");
  }
}

TEST_F(TurnedPictureTest, TintsBlendsAndKeepsWithinItsBounds) {
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 200, 255);
  SDL_RenderClear(m_renderer);
  TurnedPicture::Turn t = turn(30.0);
  // Only the left half of the output may be drawn.
  t.bounds = {0, 0, 50, k_size};
  ASSERT_TRUE(TurnedPicture().draw(*m_renderer, *m_picture, t, 255, 255, 255, 128));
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

} // namespace
} // namespace wb::host
