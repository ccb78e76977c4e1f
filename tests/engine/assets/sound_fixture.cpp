/*
 * Builds small sound files byte by byte, so that tests can state a length, a rate or a fault in a
 * header without needing recordings. The two put helpers append little-endian numbers and raw
 * text, and the WAV, Ogg, VOC and Vorbis builders are made from them; AIFF needs its own
 * big-endian writer. The results are plain byte vectors that callers chain with joined or nest, as
 * a packet in a page.
 */
#include "tests/engine/assets/sound_fixture.h"

namespace wb::test {

namespace {

// Lowest byte first: put(out, 0x1129, 2) appends 0x29, then 0x11. Higher bytes that don't fit in
// width are dropped.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

} // namespace

std::vector<std::uint8_t> wav_bytes(const WavHeader& h) {
  std::vector<std::uint8_t> out;
  put(out, "RIFF");
  // The 36 bytes are WAVE (4), the format chunk (8 + 16) and the data chunk's header (8). This
  // size counts data_bytes, while the data chunk states declared_data_bytes, so a test can make
  // the two disagree.
  put(out, 36 + h.data_bytes, 4);
  put(out, "WAVE");
  if (h.with_format) {
    put(out, "fmt ");
    put(out, 16, 4);
    put(out, h.format, 2);
    put(out, h.channels, 2);
    put(out, h.rate, 4);
    put(out, std::uint64_t{h.rate} * h.channels * h.bits / 8, 4);
    put(out, h.channels * h.bits / 8, 2);
    put(out, h.bits, 2);
  }
  put(out, "data");
  put(out, h.declared_data_bytes, 4);
  out.insert(out.end(), h.data_bytes, 0);
  return out;
}

std::vector<std::uint8_t> ogg_page(std::uint32_t serial, std::uint64_t granule, std::vector<std::uint8_t> body,
                                   std::uint8_t header_type) {
  std::vector<std::uint8_t> out;
  put(out, "OggS");
  out.push_back(0); // version
  out.push_back(header_type);
  put(out, granule, 8);
  put(out, serial, 4);
  put(out, 0, 4); // sequence number
  put(out, 0, 4); // checksum
  std::vector<std::uint8_t> lacing;
  size_t left = body.size();
  // A length of 255 says that the packet goes on, and a smaller one ends it: 300 bytes give 255,
  // 45, and 255 bytes give 255, 0. The count of lengths is a single byte, so body must not exceed
  // 65,024 bytes.
  for (; left >= 255; left -= 255) lacing.push_back(255);
  lacing.push_back(static_cast<std::uint8_t>(left));
  out.push_back(static_cast<std::uint8_t>(lacing.size()));
  out.insert(out.end(), lacing.begin(), lacing.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> vorbis_identification(std::uint32_t rate) {
  std::vector<std::uint8_t> out;
  put(out, "\x01vorbis");
  put(out, 0, 4);   // version
  out.push_back(2); // channels
  put(out, rate, 4);
  out.insert(out.end(), 12, 0); // bit rates
  out.push_back(0xb8);          // block sizes 256 and 2048
  out.push_back(1);             // framing
  return out;
}

std::vector<std::uint8_t> aiff_bytes(std::uint16_t channels, std::uint32_t frames, std::uint32_t rate) {
  auto big = [](std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  std::vector<std::uint8_t> out;
  put(out, "FORM");
  // The form type (4) and the COMM chunk (8 + 18); no sound data follows.
  big(out, 4 + 26, 4);
  put(out, "AIFF");
  put(out, "COMM");
  big(out, 18, 4);
  big(out, channels, 2);
  big(out, frames, 4);
  big(out, 16, 2);
  // The rate as an 80-bit extended float: a mantissa with its leading bit set, and its exponent.
  int power = 0;
  while (rate >> (power + 1)) ++power;
  // At 8,000 Hz power is 12, as 4,096 <= 8,000 < 8,192, so the exponent is 16,395 and the shift by
  // 51 puts the leading bit at bit 63. A zero rate has no leading bit and is written as zeros.
  big(out, rate == 0 ? 0 : 16383 + power, 2);
  big(out, rate == 0 ? 0 : std::uint64_t{rate} << (63 - power), 8);
  return out;
}

std::vector<std::uint8_t> voc_bytes(const std::vector<std::vector<std::uint8_t>>& blocks) {
  std::vector<std::uint8_t> out;
  put(out, "Creative Voice File\x1a");
  put(out, 26, 2);     // where the blocks begin
  put(out, 0x010a, 2); // version
  // The version's complement plus 0x1234, cut to 16 bits: 0xfef5 + 0x1234 = 0x11129, which leaves
  // 0x1129.
  put(out, 0x1129, 2); // its check
  for (const auto& block : blocks) out.insert(out.end(), block.begin(), block.end());
  out.push_back(0); // the end
  return out;
}

std::vector<std::uint8_t> voc_block(std::uint8_t type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out{type};
  put(out, data.size(), 3);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& pieces) {
  std::vector<std::uint8_t> out;
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

} // namespace wb::test
