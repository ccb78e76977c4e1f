/*
 * Computes one scale for all pictures of a strike, then finds a picture's visible box and offsets
 * the picture so that the box's centre meets the canvas centre. The resampler does the drawing.
 */
#include "tools/common/picture_layout.h"

#include "tools/common/image_resampler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wb::tools {

PictureLayout::PictureLayout(int strike_size, int canvas_size, int margin)
    : m_scale(static_cast<double>(canvas_size - 2 * margin) / strike_size), m_canvas_size(canvas_size) {
  // The division above is in floating point, so a zero strike size gets as far as this check
  // instead of trapping.
  if (strike_size <= 0 || canvas_size <= 2 * margin)
    throw std::invalid_argument("picture layout: the canvas leaves no room for the picture");
}

std::optional<InkBox> PictureLayout::ink_box(const PremultipliedImage& picture) {
  std::optional<InkBox> box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Even the faintest alpha counts as visible.
      if (picture.at(x, y)[3] <= 0.0f) continue;
      if (!box) box = InkBox{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

PremultipliedImage PictureLayout::place(const PremultipliedImage& picture) const {
  const auto box = ink_box(picture);
  if (!box) throw std::runtime_error("the picture is fully transparent");
  // With strike 32, canvas 128 and margin 8 the scale is 3.5; a box from 2 to 12 has centre 7,
  // giving 64 - 24.5 = 39.5, rounded to 40.
  const double centre_x = (box->left + box->right) / 2.0;
  const double centre_y = (box->top + box->bottom) / 2.0;
  // Whole-pixel offsets keep a picture drawn at its own size exactly as sharp as the font's.
  const Placement placement{m_scale, std::round(m_canvas_size / 2.0 - centre_x * m_scale),
                            std::round(m_canvas_size / 2.0 - centre_y * m_scale)};
  return ImageResampler::place(picture, placement, m_canvas_size, m_canvas_size);
}

} // namespace wb::tools
