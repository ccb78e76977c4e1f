/*
 * Logs which video was skipped, so a missing player shows in the log.
 */
#include "engine/platform/null_video_player.h"

#include "engine/core/log.h"

namespace wb {

void NullVideoPlayer::play_fullscreen(const std::filesystem::path& file) {
  log_info("video: no player installed; skipping '{}'", file.string());
}

} // namespace wb
