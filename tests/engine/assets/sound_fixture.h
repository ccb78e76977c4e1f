#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wb::test {

// The header of a WAV file as it states its sound, and the data bytes that follow it.
struct WavHeader {
  std::uint16_t format = 1; // PCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 22'050;
  std::uint16_t bits = 16;
  std::uint32_t declared_data_bytes = 44'100; // one second of the above
  std::uint32_t data_bytes = 44'100;          // what the file really holds
  bool with_format = true;
};
std::vector<std::uint8_t> wav_bytes(const WavHeader& header);

// One Ogg page of a logical stream (the checksum is left 0), and the first packet of a Vorbis
// stream, which gives its sample rate.
std::vector<std::uint8_t> ogg_page(std::uint32_t serial, std::uint64_t granule, std::vector<std::uint8_t> body,
                                   std::uint8_t header_type = 0);
std::vector<std::uint8_t> vorbis_identification(std::uint32_t rate);
// An AIFF file of 16-bit sound stating frames sample frames at rate (a whole number of hertz).
std::vector<std::uint8_t> aiff_bytes(std::uint16_t channels, std::uint32_t frames, std::uint32_t rate);
// A VOC file of the blocks, and one block (type, then its data).
std::vector<std::uint8_t> voc_bytes(const std::vector<std::vector<std::uint8_t>>& blocks);
std::vector<std::uint8_t> voc_block(std::uint8_t type, const std::vector<std::uint8_t>& data);
// The pieces one after the other.
std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& pieces);

} // namespace wb::test
