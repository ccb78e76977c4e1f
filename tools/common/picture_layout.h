#pragma once

#include "tools/common/premultiplied_image.h"

#include <optional>

namespace wb::tools {

// The bounding box of a picture's visible pixels, in pixels, right and bottom exclusive.
struct InkBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Puts emoji pictures on square transparent canvases. Every picture is scaled by the same factor
// (the strike fills the canvas less a margin), which keeps the sizes the font's artists chose
// relative to each other, and is centred by its visible pixels rather than its box, because some
// glyphs sit off-centre in their strike.
class PictureLayout {
public:
  PictureLayout(int strike_size, int canvas_size, int margin);

  PremultipliedImage place(const PremultipliedImage& picture) const;

  static std::optional<InkBox> ink_box(const PremultipliedImage& picture);

private:
  double m_scale;
  int m_canvas_size;
};

} // namespace wb::tools
