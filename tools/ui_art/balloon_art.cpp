#include "tools/ui_art/balloon_art.h"

#include "tools/ui_art/shape_canvas.h"

#include <algorithm>
#include <cmath>

namespace wb::tools {

namespace {

// Close to a true distance near the outline, which is all the anti-aliasing needs.
DistanceField ellipse(float centre_x, float centre_y, float radius_x, float radius_y) {
  return [=](float x, float y) {
    const float u = (x - centre_x) / radius_x;
    const float v = (y - centre_y) / radius_y;
    return (std::hypot(u, v) - 1.0f) * std::min(radius_x, radius_y);
  };
}

const Colour k_white{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

PremultipliedImage balloon() {
  ShapeCanvas canvas(128, 184);
  // The string first, so that the knot covers its top.
  canvas.fill(rounded_rect(62, 138, 66, 182, 2), k_white.scaled(0.7f));
  canvas.fill(rounded_rect(55, 130, 73, 144, 4), k_white.scaled(0.8f), 1.2f);
  const auto body = ellipse(64, 70, 56, 66);
  canvas.fill(body, k_white.scaled(0.8f), 1.5f);
  canvas.fill(grown(body, -4), vertical_gradient(4, 136, k_white.scaled(0.97f), k_white.scaled(0.82f)), 1.5f);
  canvas.fill(ellipse(42, 40, 11, 19), k_white, 2.0f);
  return canvas.image();
}

} // namespace wb::tools
