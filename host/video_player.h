#pragma once

#include "engine/platform/video_player.h"

struct SDL_Renderer;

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
  explicit VideoPlayer(SDL_Renderer& renderer) : m_renderer(&renderer) {}

  void play_fullscreen(const std::filesystem::path& file) override;

private:
  SDL_Renderer* m_renderer;
};

} // namespace wb::host
