#include "tools/ui_art/app_icon.h"

#include "tools/ui_art/shape_canvas.h"

#include <cmath>
#include <numbers>

namespace wb::tools {

namespace {

// Laid out on a 256-unit square and scaled to the size asked for.
constexpr float k_units = 256.0f;
constexpr int k_petals = 5;

} // namespace

PremultipliedImage app_icon(int size) {
  ShapeCanvas canvas(size, size);
  const float u = static_cast<float>(size) / k_units;
  // The tile leaves a margin, as launcher icons do, and carries a soft shadow below it.
  const auto tile = rounded_rect(16 * u, 16 * u, 240 * u, 240 * u, 52 * u);
  canvas.shadow(rounded_rect(16 * u, 22 * u, 240 * u, 246 * u, 52 * u), 8 * u, 0.3f);
  canvas.fill(tile, vertical_gradient(16 * u, 240 * u, Colour::hex(0x4FC3FF), Colour::hex(0xFFF1B8)));
  // A stem and a leaf in green, under the flower.
  canvas.fill(rounded_rect(122 * u, 120 * u, 134 * u, 226 * u, 6 * u), Colour::hex(0x3FA34D));
  canvas.fill(intersected(circle(158 * u, 196 * u, 30 * u), circle(128 * u, 166 * u, 34 * u)), Colour::hex(0x57C25F));
  // Coral petals around a golden heart.
  const float cx = 128 * u;
  const float cy = 104 * u;
  for (int i = 0; i < k_petals; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * i / k_petals;
    canvas.fill(circle(cx + std::cos(angle) * 40 * u, cy + std::sin(angle) * 40 * u, 31 * u), Colour::hex(0xFF7A59));
  }
  canvas.fill(circle(cx, cy, 26 * u), Colour::hex(0xFFC93C));
  canvas.fill(circle(cx - 7 * u, cy - 8 * u, 8 * u), Colour::hex(0xFFE58A));
  return canvas.image();
}

} // namespace wb::tools
