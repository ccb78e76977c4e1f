/*
 * Turns interleaved float samples into a whole Ogg Vorbis stream in memory. Samples pass through
 * libvorbis analysis into packets, libogg gathers the packets into pages, and finished pages are
 * appended to the result. The three header packets go first, then the audio in blocks, then an end
 * mark that releases what the encoder still holds.
 */
#include "engine/audio/vorbis_encoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace wb {

namespace {

// The page points into memory the ogg stream owns, so its bytes are copied before the next call on
// that stream.
void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

Result<std::vector<std::uint8_t>> encode_vorbis(std::span<const float> frames, int channels, int rate, float quality,
                                                std::uint32_t serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return failure("the Vorbis encoder has no setup for this format");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));

  std::vector<std::uint8_t> out;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  // Flushed, not just paged out, so that the first audio packet starts on a fresh page, as Vorbis
  // in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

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
  constexpr std::size_t k_block = 1024;
  // An incomplete last frame is dropped: 5 values in 2 channels give 2 frames.
  const std::size_t total = frames.size() / static_cast<std::size_t>(channels);
  // 2500 frames go in as 1024, 1024 and 452; count is never 0 here, since that would end the
  // stream.
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min(k_block, total - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = frames[(done + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    done += count;
    drain();
  }
  // Zero frames mark the end of the input, so the drain after it yields the last blocks.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

  // The dsp state refers to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

} // namespace wb
