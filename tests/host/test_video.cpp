#include "tests/host/test_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <memory>

namespace wb::host::test {

namespace {

std::uint8_t clamp_byte(double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }

void fill(AVFrame& f, Rgb c, bool full_range) {
  double r = c.r, g = c.g, b = c.b;
  double y = 0.299 * r + 0.587 * g + 0.114 * b;
  double u = 128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b;
  double v = 128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b;
  if (!full_range) {
    y = 16.0 + y * 219.0 / 255.0;
    u = 128.0 + (u - 128.0) * 224.0 / 255.0;
    v = 128.0 + (v - 128.0) * 224.0 / 255.0;
  }
  const std::uint8_t values[3] = {clamp_byte(y), clamp_byte(u), clamp_byte(v)};
  for (int p = 0; p < 3; ++p) {
    int rows = p == 0 ? f.height : (f.height + 1) / 2;
    for (int row = 0; row < rows; ++row) std::fill_n(f.data[p] + row * f.linesize[p], f.linesize[p], values[p]);
  }
}

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  ~Writer() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  bool drain() {
    for (;;) {
      int rc = avcodec_receive_packet(codec, packet);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

} // namespace

bool write_test_video(const std::filesystem::path& file, const char* codec_name, int width, int height, int fps,
                      const std::vector<Rgb>& pictures) {
  Writer w;
  const AVCodec* codec = avcodec_find_encoder_by_name(codec_name);
  std::string name = file.string();
  if (!codec || !w.packet || !w.frame) return false;
  if (avformat_alloc_output_context2(&w.format, nullptr, "avi", name.c_str()) < 0) return false;
  w.stream = avformat_new_stream(w.format, nullptr);
  w.codec = avcodec_alloc_context3(codec);
  if (!w.stream || !w.codec) return false;
  bool full_range = std::string_view(codec_name) == "mjpeg";
  w.codec->width = width;
  w.codec->height = height;
  w.codec->time_base = AVRational{1, fps};
  w.codec->framerate = AVRational{fps, 1};
  w.codec->pix_fmt = full_range ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  w.codec->gop_size = 1;
  if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(w.codec, codec, nullptr) < 0) return false;
  if (avcodec_parameters_from_context(w.stream->codecpar, w.codec) < 0) return false;
  w.stream->time_base = w.codec->time_base;
  if (avio_open(&w.format->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(w.format, nullptr) < 0) return false;
  w.frame->format = w.codec->pix_fmt;
  w.frame->width = width;
  w.frame->height = height;
  if (av_frame_get_buffer(w.frame, 0) < 0) return false;
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (av_frame_make_writable(w.frame) < 0) return false;
    fill(*w.frame, pictures[i], full_range);
    w.frame->pts = static_cast<int64_t>(i);
    if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.drain()) return false;
  }
  if (avcodec_send_frame(w.codec, nullptr) < 0 || !w.drain()) return false;
  return av_write_trailer(w.format) == 0;
}

} // namespace wb::host::test
