#pragma once

#include "host/mp4_video_track.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct vpx_codec_ctx;

namespace wb::host {

// One decoded picture in planar YUV 4:2:0 (three planes: Y, U, V), valid until the next call to
// VideoDecoder::next_frame. time is seconds from the start of the stream, duration how long the
// picture stays up.
struct VideoFrame {
  int width = 0;
  int height = 0;
  const uint8_t* planes[3] = {};
  int pitches[3] = {};
  double time = 0.0;
  double duration = 0.0;
};

// Plays the video track of an MP4 file coded with VP9 (or VP8) in 8-bit YUV 4:2:0, as the content
// pipeline makes the intro clip, with the codec library alone: the container is read by
// Mp4VideoTrack. The codec library needs nothing but the C library, so linking it costs the app's
// start almost nothing, where a general media framework would load a hundred libraries or more.
class VideoDecoder {
public:
  // The Error says why the file cannot be read or holds no video track we can decode.
  static Result<std::unique_ptr<VideoDecoder>> open(const std::filesystem::path& file);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The next picture, or null at the end of the stream. A broken sample is skipped; a stream that
  // keeps failing ends early, with a log line.
  const VideoFrame* next_frame();

private:
  explicit VideoDecoder(Mp4VideoTrack track);
  bool decode_next_sample();
  const VideoFrame* take_picture();

  Mp4VideoTrack m_track;
  std::unique_ptr<vpx_codec_ctx> m_codec;
  bool m_codec_open = false;
  std::vector<std::uint8_t> m_sample;
  std::size_t m_next_sample = 0;
  const void* m_pictures = nullptr; // the codec's iterator over the pictures of the last sample
  bool m_finished = false;
  int m_failures = 0;
  VideoFrame m_frame;
};

} // namespace wb::host
