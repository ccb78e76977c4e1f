/*
 * Makes small pictures in memory from a callback that colours each pixel, and takes a PNG apart
 * again so its pixels and chunk names can be checked. The JPEG path feeds libjpeg one row at a
 * time and can slip in a hand-built EXIF block; the PNG path paints the whole picture first and
 * hands it to libpng's simplified API. No state is kept between calls: each returns its own bytes.
 * Both encoders need their setup calls in the order used here.
 */
#include "tests/engine/photo/test_photos.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>

namespace wb::testing {

namespace {

// Low byte first, so 0x8825 goes out as 25 88. Bits above the sixteenth are dropped by the cast,
// which is why put32 splits its value first.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A little-endian TIFF block with the orientation and a GPS sub-directory holding a latitude
// reference, the part of a phone's photo that says where it was taken.
std::vector<std::uint8_t> exif_block(int orientation) {
  std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0};
  put32(tiff, 8); // the first directory follows the header
  put16(tiff, 2); // two entries
  put16(tiff, 0x0112);
  put16(tiff, 3); // SHORT
  put32(tiff, 1);
  // A SHORT fills only half of the entry's four-byte value field; the zero after it pads the rest.
  put16(tiff, static_cast<unsigned>(orientation));
  put16(tiff, 0);
  put16(tiff, 0x8825); // the GPS directory
  put16(tiff, 4);      // LONG
  put32(tiff, 1);
  // Offsets count from the TIFF header: 8 for the header, 2 for the entry count, 24 for two
  // entries and 4 for the next-directory link make 38, where the GPS directory starts.
  put32(tiff, 8 + 2 + 2 * 12 + 4);
  put32(tiff, 0); // no next directory
  put16(tiff, 1);
  put16(tiff, 0x0001); // GPSLatitudeRef "N"
  put16(tiff, 2);      // ASCII
  put32(tiff, 2);
  // Two bytes fit in the value field, so the text is stored there instead of behind an offset.
  tiff.push_back('N');
  tiff.push_back(0);
  put16(tiff, 0);
  put32(tiff, 0);
  std::vector<std::uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
  block.insert(block.end(), tiff.begin(), tiff.end());
  return block;
}

} // namespace

std::vector<std::uint8_t> make_jpeg(int width, int height, const PaintPixel& paint, int exif_orientation) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and settles pointer and size when compression finishes, so both
  // are read only after that and the buffer goes back through free.
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above, and would overwrite a quality chosen
  // earlier.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Extra markers are accepted only between starting compression and the first scanline.
  if (exif_orientation > 0) {
    std::vector<std::uint8_t> block = exif_block(exif_orientation);
    jpeg_write_marker(&info, JPEG_APP0 + 1, block.data(), static_cast<unsigned>(block.size()));
  }
  std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paint(x, y, row.data() + x * 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(memory, memory + size);
  std::free(memory);
  return bytes;
}

std::vector<std::uint8_t> make_png(int width, int height, const PaintPixel& paint) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) paint(x, y, rgb.data() + (static_cast<size_t>(y) * width + x) * 3);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second call does the writing.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("the test's PNG cannot be written");
  bytes.resize(size);
  return bytes;
}

DecodedPng decode_png(const std::vector<std::uint8_t>& bytes) {
  DecodedPng decoded;
  // Starts past the 8-byte signature. A chunk is length, name, data and checksum, so a 13-byte
  // IHDR moves the position from 8 to 33.
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const size_t length =
        (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16) | (size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    decoded.chunks.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    at += 12 + length;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // A picture that cannot be decoded keeps width and height at 0, while the chunk names gathered
  // so far are still returned.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return decoded;
  image.format = PNG_FORMAT_RGB;
  decoded.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) return decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  return decoded;
}

} // namespace wb::testing
