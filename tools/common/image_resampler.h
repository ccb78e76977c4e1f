#pragma once

#include "tools/common/premultiplied_image.h"

namespace wb::tools {

// Where a scaled picture goes on its canvas: the source's top-left corner lands at (x, y) in
// canvas pixels (fractions allowed) and every source pixel becomes `scale` canvas pixels wide.
struct Placement {
  double scale = 1.0;
  double x = 0.0;
  double y = 0.0;
};

// Separable Catmull-Rom resampling in premultiplied alpha. When shrinking, the kernel is widened
// by the shrink factor so that the result is area-filtered rather than aliased. Pixels outside the
// source count as transparent, so the picture's border fades into the canvas cleanly.
class ImageResampler {
public:
  static PremultipliedImage place(const PremultipliedImage& source, Placement placement, int canvas_width,
                                  int canvas_height);
};

} // namespace wb::tools
