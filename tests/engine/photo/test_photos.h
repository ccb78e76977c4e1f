#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wb::testing {

// Photos made in the test: a colour per pixel, written as a baseline JPEG (with an EXIF block
// carrying orientation and a GPS position when asked) or as a PNG.
using PaintPixel = std::function<void(int x, int y, std::uint8_t rgb[3])>;

std::vector<std::uint8_t> make_jpeg(int width, int height, const PaintPixel& paint, int exif_orientation = 0);
std::vector<std::uint8_t> make_png(int width, int height, const PaintPixel& paint);

// The picture's pixels, three bytes each, and the names of its chunks in order.
struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::vector<std::string> chunks;
};
DecodedPng decode_png(const std::vector<std::uint8_t>& bytes);

} // namespace wb::testing
