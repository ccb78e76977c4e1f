/*
 * Encodes solid colours into an MP4 file with FFmpeg. write_test_video opens a Writer, then fills,
 * sends and drains one reused frame per picture. The encoder may hand packets out later than their
 * frames went in, so each length waits in durations under its presentation time until drain picks
 * it up. A failing step returns false, and the Writer's destructor frees whatever exists by then.
 */
#include "tests/host/test_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <map>
#include <memory>

namespace wb::host::test {

namespace {

// Adding 0.5 before the cast rounds to the nearest value, so 234.6 becomes 235. Clamping comes
// first because casting a double outside the byte's range is undefined.
std::uint8_t clamp_byte(double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }

// Limited-range BT.601, as the window shows YUV pictures.
void fill(AVFrame& f, Rgb c) {
  double r = c.r, g = c.g, b = c.b;
  // White gives 16 + 219 = 235 here and 128 for both u and v; black gives 16, 128 and 128.
  double y = 16.0 + (0.299 * r + 0.587 * g + 0.114 * b) * 219.0 / 255.0;
  double u = 128.0 + (-0.168736 * r - 0.331264 * g + 0.5 * b) * 224.0 / 255.0;
  double v = 128.0 + (0.5 * r - 0.418688 * g - 0.081312 * b) * 224.0 / 255.0;
  const std::uint8_t values[3] = {clamp_byte(y), clamp_byte(u), clamp_byte(v)};
  const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(f.format));
  for (int p = 0; p < 3; ++p) {
    // Chroma rows are rounded up: 4:2:0 has 8 for a height of 16 and also for 15, while 4:4:4
    // keeps them all.
    int rows = p == 0 ? f.height : AV_CEIL_RSHIFT(f.height, d->log2_chroma_h);
    for (int row = 0; row < rows; ++row) std::fill_n(f.data[p] + row * f.linesize[p], f.linesize[p], values[p]);
  }
}

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  std::map<int64_t, int64_t> durations; // by presentation time, in frames

  // Also runs after open stopped halfway, as the free functions accept null. The file is closed
  // before the format context that holds its handle is freed.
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
      // Neither is a failure: the encoder wants another frame first, or it has been flushed and is
      // empty.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return false;
      // Each picture keeps its own length, so that the last one's is in the file too.
      packet->duration = durations[packet->pts];
      // The duration has to be set before this, since it is converted along with the timestamps.
      // The muxer may have changed the stream's time base when it wrote the header.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  bool open(const std::string& name, const TestVideo& video) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(video.codec);
    if (!encoder || !packet || !frame) return false;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", name.c_str()) < 0) return false;
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return false;
    codec->width = video.width;
    codec->height = video.height;
    codec->time_base = AVRational{1, video.fps};
    codec->framerate = AVRational{video.fps, 1};
    codec->pix_fmt = av_get_pix_fmt(video.pixel_format);
    // Has to be set before the encoder is opened, since MP4 keeps the codec's setup data in its
    // own header.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The result is ignored, so an encoder without this option still works.
    av_opt_set(codec->priv_data, "deadline", "realtime", 0);
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    AVDictionary* options = nullptr;
    if (video.header == MovieHeader::AtStart) av_dict_set(&options, "movflags", "+faststart", 0);
    int rc = avformat_write_header(format, &options);
    av_dict_free(&options);
    frame->format = codec->pix_fmt;
    frame->width = video.width;
    frame->height = video.height;
    return rc >= 0 && av_frame_get_buffer(frame, 0) >= 0;
  }
};

} // namespace

bool write_test_video(const std::filesystem::path& file, const TestVideo& video, const std::vector<Picture>& pictures) {
  // The encoders' notes on their settings are of no interest to a test.
  av_log_set_level(AV_LOG_ERROR);
  Writer w;
  if (!w.open(file.string(), video)) return false;
  int64_t pts = 0;
  for (const Picture& picture : pictures) {
    // The encoder may still hold the buffer of the previous picture; this gives the frame its own
    // copy before it is painted over.
    if (av_frame_make_writable(w.frame) < 0) return false;
    fill(*w.frame, picture.colour);
    w.frame->pts = pts;
    w.durations[pts] = picture.frames;
    // Lengths of 3, 1 and 1 give presentation times 0, 3 and 4.
    pts += picture.frames;
    if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.drain()) return false;
  }
  // A null frame tells the encoder that no more will come, so the drain gets the packets it still
  // held back.
  if (avcodec_send_frame(w.codec, nullptr) < 0 || !w.drain()) return false;
  return av_write_trailer(w.format) == 0;
}

} // namespace wb::host::test
