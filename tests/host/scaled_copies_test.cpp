#include "host/scaled_copies.h"

#include "tests/host/memory_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace wb::host {
namespace {

// A software renderer on a memory surface, with a small picture of varied pixels and alpha.
class ScaledCopiesTest : public test::MemoryScreenTest {
protected:
  ScaledCopiesTest() : MemoryScreenTest(k_size, k_size) {}

  void SetUp() override {
    MemoryScreenTest::SetUp();
    if (HasFatalFailure()) return;
    m_picture = make_picture();
    ASSERT_NE(m_picture, nullptr);
  }
  void TearDown() override {
    SDL_DestroyTexture(m_picture);
    MemoryScreenTest::TearDown();
  }

  SDL_Texture* make_picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, k_picture, k_picture, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < k_picture; ++y)
      for (int x = 0; x < k_picture; ++x) {
        const auto v = static_cast<Uint32>(x * 13 + y * 7);
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
            (((v * 5) & 0xFFu) << 24) | ((v & 0xFFu) << 16) | (((x * 31) & 0xFFu) << 8) | ((y * 17) & 0xFFu);
      }
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  ScaledCopies::Found find(ScaledCopies& copies, int w, int h) {
    return copies.find(m_picture, SDL_Rect{0, 0, k_picture, k_picture}, w, h);
  }

  std::vector<Uint32> pixels() const {
    const auto* p = static_cast<const Uint32*>(m_surface->pixels);
    return {p, p + static_cast<size_t>(k_size) * k_size};
  }

  void clear_to_grey() {
    SDL_SetRenderDrawColor(m_renderer, 90, 120, 150, 255);
    SDL_RenderClear(m_renderer);
  }

  void tint(SDL_Texture* t) {
    SDL_SetTextureColorMod(t, 200, 230, 180);
    SDL_SetTextureAlphaMod(t, 170);
  }

  static constexpr int k_size = 96;
  static constexpr int k_picture = 24;
  SDL_Texture* m_picture = nullptr;
};

TEST_F(ScaledCopiesTest, KeepsOnlySizesDrawnOnTwoFramesInARow) {
  struct Case {
    const char* name;
    // The width drawn on each frame, 0 for none.
    std::vector<int> widths;
    size_t kept;
    long long bytes;
  };
  const std::vector<Case> cases{
      {"one size on two frames", {50, 50}, 1, 50 * 50 * 4},
      {"one size on many frames", {50, 50, 50, 50, 50}, 1, 50 * 50 * 4},
      {"a size that grows each frame", {40, 41, 42, 43, 44, 45}, 0, 0},
      {"one size with a frame between", {50, 0, 50, 0, 50}, 0, 0},
      {"two sizes, each twice", {40, 40, 60, 60}, 2, (40 * 40 + 60 * 60) * 4},
  };
  for (const Case& c : cases) {
    ScaledCopies copies(*m_renderer);
    SDL_Texture* kept_before = nullptr;
    for (size_t frame = 0; frame < c.widths.size(); ++frame) {
      const int w = c.widths[frame];
      if (w > 0) {
        ScaledCopies::Found found = find(copies, w, w);
        ASSERT_NE(found.texture, nullptr) << c.name;
        const bool repeated = frame > 0 && c.widths[frame - 1] == w;
        EXPECT_EQ(found.scratch, !repeated) << c.name << ", frame " << frame;
        // A kept copy is the same texture on every later frame.
        if (repeated && frame > 1 && c.widths[frame - 2] == w) {
          EXPECT_EQ(found.texture, kept_before) << c.name;
        }
        kept_before = found.scratch ? nullptr : found.texture;
        copies.done(found);
      }
      copies.end_frame();
    }
    EXPECT_EQ(copies.count(), c.kept) << c.name;
    EXPECT_EQ(copies.bytes(), c.bytes) << c.name;
  }
}

TEST_F(ScaledCopiesTest, DropsCopiesNotDrawnForAWhileOrWhosePictureIsGone) {
  ScaledCopies copies(*m_renderer);
  for (int frame = 0; frame < 2; ++frame) {
    copies.done(find(copies, 50, 50));
    copies.done(find(copies, 70, 30));
    copies.end_frame();
  }
  ASSERT_EQ(copies.count(), 2u);
  EXPECT_EQ(copies.bytes(), (50LL * 50 + 70LL * 30) * 4);
  // Only the 50 x 50 one is drawn on.
  for (std::uint64_t frame = 0; frame <= ScaledCopies::k_keep_frames; ++frame) {
    copies.done(find(copies, 50, 50));
    copies.end_frame();
  }
  EXPECT_EQ(copies.count(), 1u);
  EXPECT_EQ(copies.bytes(), 50LL * 50 * 4);
  copies.forget(m_picture);
  EXPECT_EQ(copies.count(), 0u);
  EXPECT_EQ(copies.bytes(), 0);
}

TEST_F(ScaledCopiesTest, KeepsWithinItsBudgetAndScalesTheRestForTheOneDraw) {
  ScaledCopies copies(*m_renderer);
  // Sizes of about 1 MiB each, all drawn every frame: more than the budget holds.
  std::vector<int> widths;
  for (int w = 500; static_cast<long long>(widths.size()) * 500 * 500 * 4 < 2 * ScaledCopies::k_budget_bytes; w += 3)
    widths.push_back(w);
  // And one larger than any copy may be: drawn from a scratch copy every time.
  widths.push_back(1200);
  int scratch_on_last_frame = 0;
  bool largest_kept = false;
  for (int frame = 0; frame < 3; ++frame) {
    scratch_on_last_frame = 0;
    for (int w : widths) {
      ScaledCopies::Found found = find(copies, w, 500);
      ASSERT_NE(found.texture, nullptr);
      scratch_on_last_frame += found.scratch ? 1 : 0;
      largest_kept = largest_kept || (w == widths.back() && !found.scratch);
      copies.done(found);
    }
    copies.end_frame();
  }
  EXPECT_FALSE(largest_kept);
  EXPECT_LE(copies.bytes(), ScaledCopies::k_budget_bytes);
  EXPECT_GT(copies.count(), 0u);
  EXPECT_GT(scratch_on_last_frame, 0);
  EXPECT_EQ(copies.count() + static_cast<size_t>(scratch_on_last_frame), widths.size());
}

TEST_F(ScaledCopiesTest, CopiesDrawnLongestAgoGiveWayToNewOnes) {
  ScaledCopies copies(*m_renderer);
  // Three sizes of about 1 MiB each fill most of the budget; then three others are drawn instead.
  auto draw_twice = [&](int first_w) {
    ScaledCopies::Found last{};
    for (int frame = 0; frame < 2; ++frame) {
      for (int w = first_w; w < first_w + 3; ++w) {
        last = find(copies, w, 500);
        copies.done(last);
      }
      copies.end_frame();
    }
    return last;
  };
  draw_twice(500);
  ASSERT_EQ(copies.count(), 3u);
  const ScaledCopies::Found kept = draw_twice(600);
  EXPECT_FALSE(kept.scratch);
  EXPECT_EQ(copies.count(), 3u);
  EXPECT_LE(copies.bytes(), ScaledCopies::k_budget_bytes);
}

// The copy holds the picture scaled but neither tinted nor blended, so that drawing it tinted and
// blended at its own size gives what drawing the picture scaled does.
TEST_F(ScaledCopiesTest, ACopyDrawnAtItsSizeLooksLikeThePictureDrawnScaled) {
  const SDL_Rect at{7, 5, 61, 77};
  clear_to_grey();
  tint(m_picture);
  SDL_RenderCopy(m_renderer, m_picture, nullptr, &at);
  SDL_RenderFlush(m_renderer);
  const std::vector<Uint32> scaled = pixels();

  ScaledCopies copies(*m_renderer);
  clear_to_grey();
  ScaledCopies::Found found = find(copies, at.w, at.h);
  ASSERT_NE(found.texture, nullptr);
  EXPECT_TRUE(copies.made_copy());
  EXPECT_FALSE(copies.made_copy());
  // Making the copy left the output as the target and the picture as it was set.
  EXPECT_EQ(SDL_GetRenderTarget(m_renderer), nullptr);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(m_picture, &blend);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  tint(found.texture);
  SDL_RenderCopy(m_renderer, found.texture, nullptr, &at);
  SDL_RenderFlush(m_renderer);
  copies.done(found);
  const std::vector<Uint32> copied = pixels();

  int differing = 0;
  for (size_t i = 0; i < scaled.size(); ++i) differing += scaled[i] != copied[i] ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace wb::host
