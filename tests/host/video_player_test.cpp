#include "engine/testing/fake_platform.h"
#include "engine/testing/log_capture.h"
#include "host/video_player.h"
#include "tests/host/test_video.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wb::host {
namespace {

using test::Rgb;

// A software renderer on a memory surface and a clock that only moves when the player sleeps, so
// that a video plays at once and its pacing can be read off the clock.
class VideoPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, k_width, k_height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(m_surface, nullptr);
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    ASSERT_NE(m_renderer, nullptr);
    m_dir = std::filesystem::temp_directory_path() / ("wb-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
    SDL_Quit();
    std::filesystem::remove_all(m_dir);
  }

  VideoPlayer player() {
    return VideoPlayer(*m_renderer, {[this] { return m_now; },
                                     [this](double s) {
                                       m_now += s;
                                       ++m_sleeps;
                                     }});
  }

  Rgb pixel(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  static constexpr int k_width = 90;
  static constexpr int k_height = 50;
  FakePlatform m_platform;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::filesystem::path m_dir;
  double m_now = 100.0;
  int m_sleeps = 0;
};

bool near(Rgb got, Rgb want) {
  auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
  return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

TEST_F(VideoPlayerTest, PlaysEveryPictureForItsOwnLengthStretchedOverTheWholeOutput) {
  const Rgb red{230, 20, 20}, blue{20, 40, 220};
  for (auto header : {test::MovieHeader::AtEnd, test::MovieHeader::AtStart}) {
    SCOPED_TRACE(header == test::MovieHeader::AtEnd ? "index at the end" : "index at the start");
    auto file = m_dir / "clip.mp4";
    // 32 x 16 pictures on a 90 x 50 output: a picture that only kept its size or its proportions
    // would leave black at the corners. A still picture is stored once with its whole length, as
    // the intro clip stores its still ending.
    ASSERT_TRUE(test::write_test_video(file, {}, {{red, 3}, {blue, 1}, {blue, 1}}));
    double start = m_now;
    const int sleeps_before = m_sleeps;
    player().play_fullscreen(file);
    // At ten a second: red for 0.3 s, then blue at 0.3 s and at 0.4 s, which stays up until 0.5 s.
    EXPECT_NEAR(m_now - start, 0.5, 0.02);
    // One rest before each later picture and one for the last picture's length: with no event
    // coming, the player does not wake in between.
    EXPECT_EQ(m_sleeps - sleeps_before, 3);
    for (auto [x, y] : {std::pair{0, 0},
                        {k_width - 1, 0},
                        {0, k_height - 1},
                        {k_width - 1, k_height - 1},
                        {k_width / 2, k_height / 2}}) {
      Rgb got = pixel(x, y);
      EXPECT_TRUE(near(got, blue)) << x << "," << y << " = " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
    EXPECT_FALSE(m_platform.application.quit_requested());
  }
}

TEST_F(VideoPlayerTest, AFileItCannotPlayIsLoggedAndSkipped) {
  struct Case {
    const char* name;
    test::TestVideo video; // not written when codec is null
    const char* reason;
  };
  const Case cases[] = {
      {"missing.mp4", {nullptr}, "cannot be opened"},
      {"text.mp4", {nullptr}, "a box runs past the file"},
      {"mpeg4.mp4", {"mpeg4"}, "is coded as 'mp4v'"},
      {"full-colour.mp4", {"libvpx-vp9", "yuv444p"}, "a format other than 8-bit YUV 4:2:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = m_dir / c.name;
    if (std::string_view(c.name) == "text.mp4") std::ofstream(file) << "this is not a video";
    if (c.video.codec) {
      ASSERT_TRUE(test::write_test_video(file, c.video, {{{200, 200, 0}, 2}}));
    }
    LogCapture log;
    double start = m_now;
    player().play_fullscreen(file);
    EXPECT_EQ(m_now, start);
    EXPECT_TRUE(log.contains(c.reason, LogLevel::Warning));
    EXPECT_TRUE(log.contains("skipping '" + file.string() + "'", LogLevel::Warning) ||
                log.contains("has no picture that could be decoded", LogLevel::Warning));
  }
}

// A still picture stays up for a long time without being drawn again, so the window must get it
// back when it loses it: here the output is wiped and an expose is queued while it is up.
TEST_F(VideoPlayerTest, AStillPictureIsDrawnAgainWhenTheWindowLosesIt) {
  const Rgb green{20, 200, 40};
  auto file = m_dir / "still.mp4";
  ASSERT_TRUE(test::write_test_video(file, {}, {{green, 1}, {green, 20}}));
  const double wipe_at = m_now + 1.0;
  bool wiped = false;
  VideoPlayer wiping(*m_renderer, {[this] { return m_now; },
                                   [&](double s) {
                                     m_now += s;
                                     if (wiped || m_now < wipe_at) return;
                                     wiped = true;
                                     SDL_FillRect(m_surface, nullptr, 0);
                                     SDL_Event expose{};
                                     expose.type = SDL_WINDOWEVENT;
                                     expose.window.event = SDL_WINDOWEVENT_EXPOSED;
                                     SDL_PushEvent(&expose);
                                   }});
  wiping.play_fullscreen(file);
  ASSERT_TRUE(wiped);
  Rgb got = pixel(k_width / 2, k_height / 2);
  EXPECT_TRUE(near(got, green)) << int(got.r) << " " << int(got.g) << " " << int(got.b);
}

TEST_F(VideoPlayerTest, TouchesDoNotStopItButClosingTheWindowEndsItAndQuits) {
  auto file = m_dir / "long.mp4";
  ASSERT_TRUE(test::write_test_video(file, {.width = 16}, std::vector<test::Picture>(20, {Rgb{200, 200, 0}})));
  SDL_Event tap{};
  tap.type = SDL_MOUSEBUTTONDOWN;
  SDL_PushEvent(&tap);
  double start = m_now;
  player().play_fullscreen(file);
  EXPECT_NEAR(m_now - start, 2.0, 0.02);
  EXPECT_FALSE(m_platform.application.quit_requested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  start = m_now;
  player().play_fullscreen(file);
  EXPECT_LT(m_now - start, 0.2);
  EXPECT_TRUE(m_platform.application.quit_requested());
}

} // namespace
} // namespace wb::host
