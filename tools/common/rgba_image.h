#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb::tools {

// A picture in 8-bit RGBA with straight (not premultiplied) alpha, rows top to bottom, as PNG
// stores it.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  const std::uint8_t* at(int x, int y) const { return &pixels[index(x, y)]; }
  std::uint8_t* at(int x, int y) { return &pixels[index(x, y)]; }

private:
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

} // namespace wb::tools
