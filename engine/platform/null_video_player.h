#pragma once

#include "engine/platform/video_player.h"

namespace wb {

// The stand-in until a host installs its own player: shows nothing and returns at once.
class NullVideoPlayer final : public VideoPlayer {
public:
  void play_fullscreen(const std::filesystem::path& file) override;
};

} // namespace wb
