#include "host/video_decoder.h"

#include "engine/core/log.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

namespace wb::host {

namespace {

// A file whose samples keep failing to decode is given up after this many in a row, so that a
// damaged video ends instead of blocking the app while it churns through garbage.
constexpr int k_max_consecutive_failures = 32;

vpx_codec_iface_t* interface_for(const std::string& codec) {
  if (codec == "vp09") return vpx_codec_vp9_dx();
  if (codec == "vp08") return vpx_codec_vp8_dx();
  return nullptr;
}

} // namespace

VideoDecoder::VideoDecoder(Mp4VideoTrack track) : m_track(std::move(track)), m_codec(new vpx_codec_ctx_t{}) {}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(const std::filesystem::path& file) {
  auto track = Mp4VideoTrack::open(file);
  if (!track) return track.error();
  vpx_codec_iface_t* codec = interface_for(track.value().codec());
  if (!codec)
    return failure(
        format("'{}' is coded as '{}', which this player does not decode", file.string(), track.value().codec()));
  std::unique_ptr<VideoDecoder> d(new VideoDecoder(track.take()));
  // One thread: the clip is small, and more threads would only add their own cost to it.
  vpx_codec_dec_cfg_t config{1, 0, 0};
  if (vpx_codec_dec_init(d->m_codec.get(), codec, &config, 0) != VPX_CODEC_OK)
    return failure(format("cannot start the decoder for '{}': {}", file.string(), vpx_codec_error(d->m_codec.get())));
  d->m_codec_open = true;
  return d;
}

VideoDecoder::~VideoDecoder() {
  if (m_codec_open) vpx_codec_destroy(m_codec.get());
}

const VideoFrame* VideoDecoder::next_frame() {
  while (!m_finished) {
    if (const VideoFrame* frame = take_picture()) return frame;
    if (!decode_next_sample()) m_finished = true;
  }
  return nullptr;
}

// The next picture the codec holds from the last sample it was given, if any.
const VideoFrame* VideoDecoder::take_picture() {
  if (m_next_sample == 0) return nullptr;
  vpx_image_t* image = vpx_codec_get_frame(m_codec.get(), &m_pictures);
  if (!image) return nullptr;
  if (image->fmt != VPX_IMG_FMT_I420) {
    log_warning("video: '{}' holds pictures in a format other than 8-bit YUV 4:2:0", m_track.file().string());
    m_finished = true;
    return nullptr;
  }
  const Mp4Sample& sample = m_track.samples()[m_next_sample - 1];
  m_frame.width = static_cast<int>(image->d_w);
  m_frame.height = static_cast<int>(image->d_h);
  for (int i = 0; i < 3; ++i) {
    m_frame.planes[i] = image->planes[i];
    m_frame.pitches[i] = image->stride[i];
  }
  m_frame.time = sample.time;
  m_frame.duration = sample.duration;
  return &m_frame;
}

// Hands the codec the next sample; false at the end of the track or when it keeps failing.
bool VideoDecoder::decode_next_sample() {
  while (m_next_sample < m_track.samples().size()) {
    std::size_t index = m_next_sample++;
    m_pictures = nullptr;
    Result<void> read = m_track.read_sample(index, m_sample);
    if (!read) {
      log_warning("video: {}", read.error().text());
      return false;
    }
    if (vpx_codec_decode(m_codec.get(), m_sample.data(), static_cast<unsigned int>(m_sample.size()), nullptr, 0) ==
        VPX_CODEC_OK) {
      m_failures = 0;
      return true;
    }
    if (++m_failures >= k_max_consecutive_failures) {
      log_warning("video: giving up on the video: {}", vpx_codec_error(m_codec.get()));
      return false;
    }
  }
  return false;
}

} // namespace wb::host
