#pragma once

#include "engine/platform/video_player.h"

#include <vector>

namespace wb {

// Video player for tests: records every file it was asked to play, in order.
class FakeVideoPlayer final : public VideoPlayer {
public:
  void play_fullscreen(const std::filesystem::path& file) override { m_played.push_back(file); }
  const std::vector<std::filesystem::path>& played() const { return m_played; }

private:
  std::vector<std::filesystem::path> m_played;
};

} // namespace wb
