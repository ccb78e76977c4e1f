#include "host/video_decoder.h"

#include "engine/core/log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstdarg>

namespace wb::host {

namespace {

// A file whose packets keep failing to decode is given up after this many in a row, so that a
// damaged video ends instead of blocking the app while it churns through garbage.
constexpr int k_max_consecutive_failures = 32;

// FFmpeg's own messages (probing details, codec chatter) go to our log as debug lines instead of
// straight to standard error; our own warnings say what matters to the app.
void forward_av_log(void* context, int level, const char* fmt, va_list args) {
  if (level > AV_LOG_WARNING || Log::min_level() > LogLevel::Debug) return;
  static int s_prefix = 1;
  std::array<char, 1024> line{};
  av_log_format_line2(context, level, fmt, args, line.data(), static_cast<int>(line.size()), &s_prefix);
  std::string_view text = line.data();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.empty()) log_debug("ffmpeg: {}", text);
}

std::string av_error_text(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(code, text.data(), text.size());
  return text.data();
}

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file) {
  static const bool s_log_forwarded = (av_log_set_callback(forward_av_log), true);
  (void)s_log_forwarded;
  std::unique_ptr<VideoDecoder> d(new VideoDecoder());
  d->m_file = file;
  std::string name = file.string();
  if (int rc = avformat_open_input(&d->m_format, name.c_str(), nullptr, nullptr); rc < 0) {
    log_warning("video: cannot open '{}': {}", name, av_error_text(rc));
    return nullptr;
  }
  if (int rc = avformat_find_stream_info(d->m_format, nullptr); rc < 0) {
    log_warning("video: cannot read '{}': {}", name, av_error_text(rc));
    return nullptr;
  }
  const AVCodec* codec = nullptr;
  d->m_stream = av_find_best_stream(d->m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d->m_stream < 0 || !codec) {
    log_warning("video: '{}' holds no video stream that can be decoded", name);
    return nullptr;
  }
  AVStream* stream = d->m_format->streams[d->m_stream];
  d->m_codec = avcodec_alloc_context3(codec);
  if (!d->m_codec || avcodec_parameters_to_context(d->m_codec, stream->codecpar) < 0 ||
      avcodec_open2(d->m_codec, codec, nullptr) < 0) {
    log_warning("video: cannot start the {} decoder for '{}'", codec->name, name);
    return nullptr;
  }
  d->m_time_base = av_q2d(stream->time_base);
  d->m_start_pts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  AVRational rate = av_guess_frame_rate(d->m_format, stream, nullptr);
  if (rate.num > 0 && rate.den > 0) d->m_frame_duration = av_q2d(av_inv_q(rate));
  d->m_packet = av_packet_alloc();
  d->m_decoded = av_frame_alloc();
  d->m_converted = av_frame_alloc();
  if (!d->m_packet || !d->m_decoded || !d->m_converted) {
    log_error("video: out of memory opening '{}'", name);
    return nullptr;
  }
  return d;
}

VideoDecoder::~VideoDecoder() {
  sws_freeContext(m_scaler);
  av_frame_free(&m_converted);
  av_frame_free(&m_decoded);
  av_packet_free(&m_packet);
  avcodec_free_context(&m_codec);
  avformat_close_input(&m_format);
}

const VideoFrame* VideoDecoder::next_frame() {
  while (!m_finished) {
    if (receive_frame()) return convert();
    if (m_finished) break;
    if (!feed_packet()) break;
  }
  m_finished = true;
  return nullptr;
}

// True when a picture came out of the decoder; false when it needs more input (or is done).
bool VideoDecoder::receive_frame() {
  int rc = avcodec_receive_frame(m_codec, m_decoded);
  if (rc == 0) return true;
  if (rc == AVERROR_EOF) {
    m_finished = true;
  } else if (rc != AVERROR(EAGAIN)) {
    log_warning("video: decoding '{}' failed: {}", m_file.string(), av_error_text(rc));
    m_finished = true;
  }
  return false;
}

// Sends the next packet of our stream to the decoder (or the end-of-stream marker); false when
// the file cannot be read on.
bool VideoDecoder::feed_packet() {
  if (m_draining) return false;
  for (;;) {
    int rc = av_read_frame(m_format, m_packet);
    if (rc < 0) {
      if (rc != AVERROR_EOF) log_warning("video: reading '{}' failed: {}", m_file.string(), av_error_text(rc));
      m_draining = true;
      avcodec_send_packet(m_codec, nullptr);
      return true;
    }
    if (m_packet->stream_index != m_stream) {
      av_packet_unref(m_packet);
      continue;
    }
    rc = avcodec_send_packet(m_codec, m_packet);
    av_packet_unref(m_packet);
    if (rc >= 0 || rc == AVERROR(EAGAIN)) {
      m_failures = 0;
      return true;
    }
    if (++m_failures >= k_max_consecutive_failures) {
      log_warning("video: giving up on '{}': {}", m_file.string(), av_error_text(rc));
      return false;
    }
  }
}

const VideoFrame* VideoDecoder::convert() {
  int w = m_decoded->width;
  int h = m_decoded->height;
  const AVFrame* out = m_decoded;
  if (m_decoded->format != AV_PIX_FMT_YUV420P) {
    if (m_converted->width != w || m_converted->height != h) {
      av_frame_unref(m_converted);
      m_converted->format = AV_PIX_FMT_YUV420P;
      m_converted->width = w;
      m_converted->height = h;
      if (av_frame_get_buffer(m_converted, 0) < 0) {
        log_error("video: out of memory for a {}x{} picture", w, h);
        m_finished = true;
        return nullptr;
      }
    }
    m_scaler = sws_getCachedContext(m_scaler, w, h, static_cast<AVPixelFormat>(m_decoded->format), w, h,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler) {
      log_warning("video: cannot convert the pictures of '{}'", m_file.string());
      m_finished = true;
      return nullptr;
    }
    sws_scale(m_scaler, m_decoded->data, m_decoded->linesize, 0, h, m_converted->data, m_converted->linesize);
    out = m_converted;
  }
  int64_t pts = m_decoded->best_effort_timestamp;
  double time =
      pts == AV_NOPTS_VALUE ? m_last_time + m_frame_duration : static_cast<double>(pts - m_start_pts) * m_time_base;
  if (time < 0.0) time = 0.0;
  m_last_time = time;
  m_frame.width = w;
  m_frame.height = h;
  for (int i = 0; i < 3; ++i) {
    m_frame.planes[i] = out->data[i];
    m_frame.pitches[i] = out->linesize[i];
  }
  m_frame.time = time;
  m_frame.duration = m_frame_duration;
  return &m_frame;
}

} // namespace wb::host
