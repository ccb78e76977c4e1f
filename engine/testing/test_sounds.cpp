/*
 * Builds Ogg Vorbis streams in memory and alters them page by page. The functions that change
 * positions or serials share one walker, which copies the stream, lets a callback edit each page
 * in place and then renews the page's checksum.
 */
#include "engine/testing/test_sounds.h"

#include "engine/audio/vorbis_encoder.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace wb::test {

std::vector<std::uint8_t> vorbis_bytes(const TestSound& sound) {
  const auto frames = static_cast<std::size_t>(std::llround(sound.seconds * sound.rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(sound.channels), 0.0f);
  if (sound.tone)
    for (std::size_t i = 0; i < frames; ++i) {
      // Samples are interleaved: with 2 channels, frame 3 fills samples 6 and 7 with the same
      // value.
      const double t = static_cast<double>(i) / sound.rate;
      const auto value = static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
      for (int c = 0; c < sound.channels; ++c)
        samples[i * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)] = value;
    }
  Result<std::vector<std::uint8_t>> bytes =
      encode_vorbis(samples, sound.channels, static_cast<int>(sound.rate), sound.tone ? 0.3f : -0.1f, sound.serial);
  if (!bytes) throw std::runtime_error("the Vorbis encoder takes no such format");
  return bytes.take();
}

std::uint64_t OggPageView::granule() const {
  std::uint64_t value = 0;
  // Goes from byte 13 down to byte 6, so the lowest byte is added last: 0x22, 0x56 and six zeros
  // give 0x5622, which is 22050.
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
  // Fewer than 27 bytes left at the end are copied through unchecked.
  for (size_t at = 0; at + k_header <= out.size();) {
    if (std::memcmp(out.data() + at, "OggS", 4) != 0) throw std::runtime_error("not at an Ogg page");
    const size_t segments = out[at + 26];
    size_t body = 0;
    // The body's length is the sum of the segment table: two entries of 255 and 10 make a header
    // of 29 bytes and a body of 265.
    for (size_t i = 0; i < segments; ++i) body += out[at + k_header + i];
    const size_t header_len = k_header + segments;
    if (at + header_len + body > out.size()) throw std::runtime_error("an Ogg page cut short");
    OggPageView view{{out.data() + at, header_len}, {out.data() + at + header_len, body}};
    edit(view);
    // Must follow the edit, as the checksum covers header and body. The lengths were read before
    // it, so an edit cannot resize a page.
    ogg_page page{out.data() + at, static_cast<long>(header_len), out.data() + at + header_len,
                  static_cast<long>(body)};
    ogg_page_checksum_set(&page);
    at += header_len + body;
  }
  return out;
}

std::vector<std::uint8_t> claiming(std::span<const std::uint8_t> stream, double seconds, std::uint32_t rate) {
  // All bits set marks a page on which no packet ends; it is neither measured nor scaled.
  constexpr std::uint64_t k_no_position = ~std::uint64_t{0};
  std::uint64_t end = 0;
  (void)with_pages_rewritten(stream, [&](OggPageView& page) {
    if (page.granule() != k_no_position) end = std::max(end, page.granule());
  });
  // With an end of 22050, 60 seconds at 22050 Hz give a scale of 60. The floor of 1 avoids
  // dividing by zero.
  const double scale = seconds * rate / static_cast<double>(std::max<std::uint64_t>(end, 1));
  return with_pages_rewritten(stream, [&](OggPageView& page) {
    if (page.granule() != k_no_position)
      page.set_granule(static_cast<std::uint64_t>(static_cast<double>(page.granule()) * scale));
  });
}

std::vector<std::uint8_t> chain_of(std::span<const std::uint8_t> stream, int copies) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < copies; ++i) {
    // Serials run 1000, 1001 and so on; zero copies give an empty result.
    std::vector<std::uint8_t> copy =
        with_pages_rewritten(stream, [&](OggPageView& page) { page.set_serial(static_cast<std::uint32_t>(1000 + i)); });
    out.insert(out.end(), copy.begin(), copy.end());
  }
  return out;
}

} // namespace wb::test
