/*
 * Writes and decodes PNG images as 8-bit RGBA through libpng's simplified interface, and reads
 * basic header fields without decoding pixels. Writing reports failure by exception, while the two
 * readers return an empty optional.
 */
#include "tools/common/png_file.h"

#include <cstring>
#include <png.h>
#include <stdexcept>

namespace wb::tools {

namespace {

// libpng's simplified interface keeps its error handling (setjmp/longjmp) to itself and reports
// plain success or failure, so no C++ frame is ever jumped over.
png_image blank_png_image() {
  // libpng expects the structure zeroed with its version set before first use.
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  return image;
}

} // namespace

void write_png(const std::string& path, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0) throw std::runtime_error(path + ": cannot write an empty image");
  png_image writer = blank_png_image();
  writer.width = static_cast<png_uint_32>(image.width);
  writer.height = static_cast<png_uint_32>(image.height);
  writer.format = PNG_FORMAT_RGBA;
  // A row stride of 0 means tightly packed rows, here width * 4 bytes.
  const bool ok = png_image_write_to_file(&writer, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
  std::string const message = writer.message;
  png_image_free(&writer);
  if (!ok) throw std::runtime_error(path + ": cannot write PNG: " + message);
}

std::optional<RgbaImage> decode_png(std::span<std::uint8_t const> bytes, std::string* error) {
  png_image reader = blank_png_image();
  auto fail = [&]() -> std::optional<RgbaImage> {
    if (error) *error = reader.message;
    png_image_free(&reader);
    return std::nullopt;
  };
  if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) return fail();
  // Set between the begin and finish calls, this makes libpng convert grey, palette or 16-bit
  // input to RGBA.
  reader.format = PNG_FORMAT_RGBA;
  RgbaImage image(static_cast<int>(reader.width), static_cast<int>(reader.height));
  if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) return fail();
  return image;
}

std::optional<PngHeader> read_png_header(std::span<std::uint8_t const> bytes) {
  // Signature (8 bytes), IHDR length and type (8), then width, height, bit depth, colour type.
  static constexpr std::uint8_t k_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length test comes first because it guards the reads below: 8 + 8 + 4 + 4 + 1 + 1 = 26
  // bytes, the last at index 25.
  if (bytes.size() < 26 || std::memcmp(bytes.data(), k_signature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // PNG integers are big-endian: bytes 00 00 01 00 give 256. Widening to unsigned before shifting
  // keeps the top byte out of int's sign bit.
  auto be32 = [&](std::size_t at) {
    return static_cast<int>((std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                            (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
  };
  return PngHeader{be32(16), be32(20), bytes[24], bytes[25]};
}

} // namespace wb::tools
