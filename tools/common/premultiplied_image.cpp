/*
 * Converts pictures between 8-bit straight alpha and float premultiplied alpha, pixel by pixel,
 * into a new image of the same size.
 */
#include "tools/common/premultiplied_image.h"

#include <algorithm>
#include <cmath>

namespace wb::tools {

PremultipliedImage PremultipliedImage::from_straight(const RgbaImage& image) {
  PremultipliedImage result(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto* in = image.at(x, y);
      float* out = result.at(x, y);
      const float alpha = in[3] / 255.0f;
      // White at alpha 128 becomes about 0.502 in each channel, so colour never exceeds alpha.
      for (int c = 0; c < 3; ++c) out[c] = in[c] / 255.0f * alpha;
      out[3] = alpha;
    }
  }
  return result;
}

RgbaImage PremultipliedImage::to_straight() const {
  auto to_byte = [](float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  RgbaImage result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float* in = at(x, y);
      auto* out = result.at(x, y);
      const float alpha = std::clamp(in[3], 0.0f, 1.0f);
      out[3] = to_byte(alpha);
      // Alpha that rounds to 0 may be exactly 0, so the division below is skipped; the constructor
      // has already zeroed the colour.
      if (out[3] == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = to_byte(in[c] / alpha);
    }
  }
  return result;
}

} // namespace wb::tools
