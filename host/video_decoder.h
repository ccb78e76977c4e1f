#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace wb::host {

// One decoded picture in planar YUV 4:2:0 (three planes: Y, U, V), valid until the next call to
// VideoDecoder::next_frame. time is seconds from the start of the stream.
struct VideoFrame {
  int width = 0;
  int height = 0;
  const uint8_t* planes[3] = {};
  int pitches[3] = {};
  double time = 0.0;
  double duration = 0.0;
};

// Reads the best video stream of a file with the FFmpeg libraries and hands out its pictures in
// presentation order, converted to YUV 4:2:0 whatever the stream's own pixel format.
class VideoDecoder {
public:
  // Null, with a log line, when the file cannot be opened or holds no video stream we can decode.
  static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The next picture, or null at the end of the stream. A broken packet is skipped; a stream that
  // keeps failing ends early, with a log line.
  const VideoFrame* next_frame();

private:
  VideoDecoder() = default;
  bool receive_frame();
  bool feed_packet();
  const VideoFrame* convert();

  std::filesystem::path m_file;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_codec = nullptr;
  AVPacket* m_packet = nullptr;
  AVFrame* m_decoded = nullptr;
  AVFrame* m_converted = nullptr;
  SwsContext* m_scaler = nullptr;
  int m_stream = -1;
  double m_time_base = 0.0;
  int64_t m_start_pts = 0;
  double m_frame_duration = 1.0 / 25.0;
  double m_last_time = -1.0;
  bool m_draining = false;
  bool m_finished = false;
  int m_failures = 0;
  VideoFrame m_frame;
};

} // namespace wb::host
