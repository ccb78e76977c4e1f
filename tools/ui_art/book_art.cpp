#include "tools/ui_art/book_art.h"

#include "tools/ui_art/shape_canvas.h"

#include <algorithm>
#include <cmath>

namespace wb::tools {

namespace {

const float k_page_width = 460.0f;
const float k_page_top = 72.0f;
const float k_page_bottom = 588.0f;
const float k_dip = 22.0f;

const Colour k_cover = Colour::hex(0xFF6F61);
const Colour k_cover_low = Colour::hex(0xEE5A50);
const Colour k_page = Colour::hex(0xFFFBF0);
const Colour k_page_edges = Colour::hex(0xE9D7B4);
const Colour k_ruling = Colour::hex(0xC9E2F6);

// Which way a page lies from the spine.
enum class Side { Left, Right };

float side_sign(Side side) { return side == Side::Left ? -1.0f : 1.0f; }

// Pages sag towards the spine: every point of a page is moved down by this much.
float dip_at(float distance_from_spine) {
  const float t = std::min(1.0f, distance_from_spine / k_page_width);
  return k_dip * (1.0f - t) * (1.0f - t);
}

// The shape in page space, bent by the sag. The bend is shallow, so distances stay close enough
// to true for anti-aliasing.
DistanceField sagging(DistanceField shape, float spine_x) {
  return [shape = std::move(shape), spine_x](float x, float y) { return shape(x, y - dip_at(std::abs(x - spine_x))); };
}

DistanceField page_outline(float spine_x, Side side) {
  const float sign = side_sign(side);
  const float outer = spine_x + sign * k_page_width;
  // A rectangle reaching past the spine, cut off at the spine so the inner edge stays straight.
  const auto body = rounded_rect(std::min(outer, spine_x - sign * 20), k_page_top, std::max(outer, spine_x - sign * 20),
                                 k_page_bottom, 18);
  const auto spine_cut = [spine_x, sign](float x, float) { return sign * (spine_x - x); };
  return sagging(intersected(body, spine_cut), spine_x);
}

void draw_page(ShapeCanvas& canvas, float spine_x, Side side) {
  const float sign = side_sign(side);
  const auto outline = page_outline(spine_x, side);
  // The stack of pages below the top one shows as a darker rim below and beside the page.
  const auto stack = [outline, sign](float x, float y) { return outline(x - sign * 6, y - 7); };
  canvas.fill(stack, k_page_edges);
  // Light falls off towards the fold.
  const auto shading = [spine_x](float x, float) {
    float const t = std::clamp(std::abs(x - spine_x) / 70.0f, 0.0f, 1.0f);
    return k_page.scaled(0.86f + 0.14f * t * t * (3.0f - 2.0f * t));
  };
  canvas.fill(outline, shading);
  for (int line = 0; line < 7; ++line) {
    const float top = k_page_top + 70 + static_cast<float>(line) * 62;
    const float near = spine_x + sign * 48;
    const float far = spine_x + sign * (line == 6 ? 260 : k_page_width - 48);
    const auto ruling = rounded_rect(std::min(near, far), top, std::max(near, far), top + 14, 7);
    canvas.fill(sagging(ruling, spine_x), k_ruling);
  }
}

} // namespace

PremultipliedImage open_book() {
  ShapeCanvas canvas(1024, 640);
  canvas.shadow(rounded_rect(40, 72, 984, 624, 40), 16, 0.3f);
  canvas.fill(rounded_rect(24, 44, 1000, 612, 36), vertical_gradient(44, 612, k_cover, k_cover_low));
  draw_page(canvas, 512, Side::Left);
  draw_page(canvas, 512, Side::Right);
  canvas.fill(rounded_rect(509, k_page_top + k_dip - 6, 515, k_page_bottom + k_dip + 4, 3), k_page_edges.scaled(0.9f));
  return canvas.image();
}

PremultipliedImage book_page() {
  ShapeCanvas canvas(480, 640);
  draw_page(canvas, 0, Side::Right);
  return canvas.image();
}

} // namespace wb::tools
