#pragma once

#include "engine/platform/video_player.h"

#include <functional>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb::host {

// Plays a video file full-screen into the window's renderer with the FFmpeg decoders: the picture
// is stretched over the whole output on black, paced by the stream's own timestamps, with no
// controls. play_fullscreen blocks until the video ends. Meanwhile events are still taken from
// the queue so that the window stays responsive; taps and keys are swallowed (a child's taps do
// not cancel the video, nor do they fall through to the screen behind it), while a request to
// close the window ends the video and asks the application to quit. A file that is missing or
// cannot be decoded is logged and skipped.
class VideoPlayer final : public wb::VideoPlayer {
public:
  // Where the player reads the time and how it sleeps between pictures: SDL's clock, or a test's.
  struct Clock {
    std::function<double()> now;       // seconds from any fixed start
    std::function<void(double)> sleep; // at most this many seconds; may end early when an event comes
    static Clock system();
  };

  explicit VideoPlayer(SDL_Renderer& renderer, Clock clock = Clock::system())
      : m_renderer(&renderer), m_clock(std::move(clock)) {}

  void play_fullscreen(const std::filesystem::path& file) override;
  // How many videos have drawn over the window so far (it must be drawn afresh after one).
  int shown_count() const { return m_shown; }

private:
  bool wait_until(double moment, SDL_Texture* on_screen);

  SDL_Renderer* m_renderer;
  Clock m_clock;
  int m_shown = 0;
};

} // namespace wb::host
