#pragma once

namespace wb::tools {

// What a PNG file's header declares; color_type uses libpng's PNG_COLOR_TYPE_* values.
struct PngHeader {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int color_type = 0;
};

} // namespace wb::tools
