#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace wb::host::test {

// A fixture with SDL's software renderer on a w x h RGBA surface in memory, scaling linearly as
// the app does. A fixture over it makes its textures after this SetUp and frees them before this
// TearDown.
class MemoryScreenTest : public ::testing::Test {
protected:
  MemoryScreenTest(int w, int h) : m_w(w), m_h(h) {}

  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(m_surface, nullptr);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    ASSERT_NE(m_renderer, nullptr);
  }
  void TearDown() override {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    SDL_Quit();
  }

  int m_w;
  int m_h;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};

} // namespace wb::host::test
