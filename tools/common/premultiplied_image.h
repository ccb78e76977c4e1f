#pragma once

#include "tools/common/rgba_image.h"

#include <cstddef>
#include <vector>

namespace wb::tools {

// A working picture in float RGBA with the colour multiplied by alpha. Filtering and blending are
// done in this form so that transparent pixels (whose colour is meaningless) never bleed dark
// fringes into the edges of a shape.
struct PremultipliedImage {
  int width = 0;
  int height = 0;
  std::vector<float> rgba;

  PremultipliedImage() = default;
  PremultipliedImage(int w, int h)
      : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f) {}

  const float* at(int x, int y) const { return &rgba[index(x, y)]; }
  float* at(int x, int y) { return &rgba[index(x, y)]; }

  static PremultipliedImage from_straight(const RgbaImage& image);
  // Rounds to 8-bit straight alpha; fully transparent pixels come out as all zero.
  RgbaImage to_straight() const;

private:
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

} // namespace wb::tools
