#pragma once

#include <filesystem>

namespace wb {

// Full-screen video playback, implemented by the host (it owns the window and the decoders).
// play_fullscreen returns when the video has ended or was skipped; the frame loop waits meanwhile.
class VideoPlayer {
public:
  virtual ~VideoPlayer() = default;
  virtual void play_fullscreen(const std::filesystem::path& file) = 0;
};

} // namespace wb
