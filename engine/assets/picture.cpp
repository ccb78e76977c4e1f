/*
 * Reads a PNG's size from its first 24 bytes without decoding any pixels, and keeps the encoded
 * bytes with it. The checks run from cheap to specific: length, signature, first chunk, then size.
 * Data after the header is not examined, so a picture accepted here may still fail to decode.
 */
#include "engine/assets/picture.h"

#include "engine/core/log.h"

#include <array>
#include <cstring>
#include <limits>

namespace wb {

namespace {

constexpr std::array<std::uint8_t, 8> k_png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
constexpr size_t k_header_bytes = 24;

// The bytes 00 00 02 00 give 2 << 8 = 512. Widening before the shift keeps a high first byte from
// overflowing a signed int.
std::uint32_t read_big_endian(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

} // namespace

std::optional<Picture> Picture::from_png(std::string name, std::vector<std::uint8_t> bytes) {
  // Must come first: the reads below go up to byte 23 unchecked.
  if (bytes.size() < k_header_bytes) return std::nullopt;
  if (std::memcmp(bytes.data(), k_png_signature.data(), k_png_signature.size()) != 0) return std::nullopt;
  // After the 8 signature bytes, the chunk length sits at 8, its type at 12, the width at 16 and
  // the height at 20.
  if (read_big_endian(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  std::uint32_t width = read_big_endian(bytes.data() + 16);
  std::uint32_t height = read_big_endian(bytes.data() + 20);
  // PNG allows 1 to 2^31 - 1 pixels each way.
  constexpr auto k_max = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  if (width == 0 || height == 0 || width > k_max || height > k_max) return std::nullopt;
  // A side of exactly 4096 passes; 4097 is refused.
  if (width > k_max_side || height > k_max_side) {
    log_warning("picture '{}' refused: {} x {} pixels, more than {} either way", name, width, height, k_max_side);
    return std::nullopt;
  }
  // Both casts to int are lossless after the range checks above.
  return Picture(std::move(name), std::move(bytes), static_cast<int>(width), static_cast<int>(height));
}

} // namespace wb
