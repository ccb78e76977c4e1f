#pragma once

#include <cstdint>
#include <vector>

namespace wb::test {

// The start of a PNG of one pixel (its signature and header chunk) whose last byte, the shade,
// tells one picture from another: enough for a Picture, which reads the size from the header.
inline std::vector<std::uint8_t> one_pixel_png(std::uint8_t shade) {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
          'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 2, 0,  0,   0,   shade};
}

} // namespace wb::test
