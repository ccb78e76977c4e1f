#include "engine/testing/test_sounds.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace wb::test {

namespace {

void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<std::uint8_t> vorbis_bytes(const TestSound& sound) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, sound.channels, static_cast<long>(sound.rate), sound.tone ? 0.3f : -0.1f) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder takes no such format");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(sound.serial));

  std::vector<std::uint8_t> out;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

  const auto frames = static_cast<long>(std::llround(sound.seconds * sound.rate));
  constexpr long k_block = 1024;
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) append_page(out, page);
      }
    }
  };
  for (long done = 0; done < frames;) {
    const long count = std::min(k_block, frames - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (long i = 0; i < count; ++i) {
      const double t = static_cast<double>(done + i) / sound.rate;
      const auto value = sound.tone ? static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * 440.0 * t)) : 0.0f;
      for (int c = 0; c < sound.channels; ++c) buffer[c][i] = value;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    done += count;
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::uint64_t OggPageView::granule() const {
  std::uint64_t value = 0;
  for (size_t i = 8; i-- > 0;) value = (value << 8) | header[6 + i];
  return value;
}

void OggPageView::set_granule(std::uint64_t granule) {
  for (size_t i = 0; i < 8; ++i) header[6 + i] = static_cast<std::uint8_t>(granule >> (8 * i));
}

void OggPageView::set_serial(std::uint32_t serial) {
  for (size_t i = 0; i < 4; ++i) header[14 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
}

std::vector<std::uint8_t> with_pages_rewritten(std::span<const std::uint8_t> bytes,
                                               const std::function<void(OggPageView&)>& edit) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  constexpr size_t k_header = 27;
  for (size_t at = 0; at + k_header <= out.size();) {
    if (std::memcmp(out.data() + at, "OggS", 4) != 0) throw std::runtime_error("not at an Ogg page");
    const size_t segments = out[at + 26];
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += out[at + k_header + i];
    const size_t header_len = k_header + segments;
    if (at + header_len + body > out.size()) throw std::runtime_error("an Ogg page cut short");
    OggPageView view{{out.data() + at, header_len}, {out.data() + at + header_len, body}};
    edit(view);
    ogg_page page{out.data() + at, static_cast<long>(header_len), out.data() + at + header_len,
                  static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    at += header_len + body;
  }
  return out;
}

std::vector<std::uint8_t> claiming(std::span<const std::uint8_t> stream, double seconds, std::uint32_t rate) {
  constexpr std::uint64_t k_no_position = ~std::uint64_t{0};
  std::uint64_t end = 0;
  (void)with_pages_rewritten(stream, [&](OggPageView& page) {
    if (page.granule() != k_no_position) end = std::max(end, page.granule());
  });
  const double scale = seconds * rate / static_cast<double>(std::max<std::uint64_t>(end, 1));
  return with_pages_rewritten(stream, [&](OggPageView& page) {
    if (page.granule() != k_no_position)
      page.set_granule(static_cast<std::uint64_t>(static_cast<double>(page.granule()) * scale));
  });
}

std::vector<std::uint8_t> chain_of(std::span<const std::uint8_t> stream, int copies) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < copies; ++i) {
    std::vector<std::uint8_t> copy =
        with_pages_rewritten(stream, [&](OggPageView& page) { page.set_serial(static_cast<std::uint32_t>(1000 + i)); });
    out.insert(out.end(), copy.begin(), copy.end());
  }
  return out;
}

} // namespace wb::test
