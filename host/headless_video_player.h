#pragma once

#include "engine/core/log.h"
#include "engine/platform/video_player.h"
#include "host/trace_writer.h"

namespace wb::host {

// The headless runner has no screen to play a video on: the request is logged and traced
// ("video.skip FILE") and returns at once, as a missing video would.
class HeadlessVideoPlayer final : public VideoPlayer {
public:
  explicit HeadlessVideoPlayer(TraceWriter& trace) : m_trace(&trace) {}

  void play_fullscreen(const std::filesystem::path& file) override {
    log_info("video: headless run; skipping '{}'", file.string());
    m_trace->write("video.skip", {file.filename().string()});
  }

private:
  TraceWriter* m_trace;
};

} // namespace wb::host
