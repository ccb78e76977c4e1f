#include "tools/ui_art/ui_art_pieces.h"

#include "tools/ui_art/balloon_art.h"
#include "tools/ui_art/book_art.h"
#include "tools/ui_art/shape_canvas.h"

#include <algorithm>
#include <cmath>

namespace wb::tools {

namespace {

// Controls are white so that the app can tint them any colour; their lower lip and gentle top-to-
// bottom shading are grey, so a tinted control keeps its chunky, pressable look.
const Colour k_white{1.0f, 1.0f, 1.0f, 1.0f};
const Colour k_lip = k_white.scaled(0.78f);
const Colour k_rim = k_white.scaled(0.86f);
const float k_soft_edge = 1.5f;

Paint face_shading(float top, float bottom) { return vertical_gradient(top, bottom, k_white, k_white.scaled(0.92f)); }

PremultipliedImage rounded_button() {
  ShapeCanvas canvas(384, 160);
  canvas.fill(rounded_rect(4, 14, 380, 156, 54), k_lip, k_soft_edge);
  canvas.fill(rounded_rect(4, 4, 380, 144, 54), face_shading(4, 144), k_soft_edge);
  return canvas.image();
}

PremultipliedImage round_button() {
  ShapeCanvas canvas(256, 256);
  canvas.fill(circle(128, 134, 120), k_lip, k_soft_edge);
  canvas.fill(circle(128, 124, 120), face_shading(4, 244), k_soft_edge);
  return canvas.image();
}

PremultipliedImage rounded_panel() {
  ShapeCanvas canvas(512, 512);
  const auto outline = rounded_rect(4, 4, 508, 508, 60);
  canvas.fill(outline, k_rim, k_soft_edge);
  canvas.fill(grown(outline, -14), k_white, k_soft_edge);
  return canvas.image();
}

// A recessed track: a grey rim around a face that is darker at the top, as if sunk into the panel.
PremultipliedImage track(int width, int height) {
  ShapeCanvas canvas(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const auto outline = rounded_rect(2, 2, w - 2, h - 2, (h - 4) / 2);
  canvas.fill(outline, k_rim, k_soft_edge);
  canvas.fill(grown(outline, -h / 16), vertical_gradient(0, h, k_white.scaled(0.9f), k_white), k_soft_edge);
  return canvas.image();
}

PremultipliedImage knob(int size) {
  ShapeCanvas canvas(size, size);
  const float centre = static_cast<float>(size) / 2.0f;
  const float radius = centre * 0.84f;
  canvas.shadow(circle(centre, centre + size * 0.04f, radius), size * 0.06f, 0.35f);
  canvas.fill(circle(centre, centre - 1, radius), k_rim, k_soft_edge);
  canvas.fill(circle(centre, centre - 1, radius - size * 0.05f), face_shading(0, static_cast<float>(size)),
              k_soft_edge);
  return canvas.image();
}

PremultipliedImage soft_shadow() {
  ShapeCanvas canvas(256, 256);
  canvas.shadow(rounded_rect(48, 48, 208, 208, 40), 40, 0.4f);
  return canvas.image();
}

// Page dots: the dot of the page on show is a full disc, the others are rings of the same size,
// so that the two tell apart in any one tint.
PremultipliedImage dot_on() {
  ShapeCanvas canvas(64, 64);
  canvas.fill(circle(32, 32, 28), k_white, k_soft_edge);
  return canvas.image();
}

PremultipliedImage dot_off() {
  ShapeCanvas canvas(64, 64);
  const DistanceField outer = circle(32, 32, 28);
  const DistanceField inner = circle(32, 32, 19);
  canvas.fill([outer, inner](float x, float y) { return std::max(outer(x, y), -inner(x, y)); }, k_white, k_soft_edge);
  return canvas.image();
}

// A capsule: the points within `radius` of the segment from (ax, ay) to (bx, by).
DistanceField capsule(float ax, float ay, float bx, float by, float radius) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - radius;
  };
}

// A chevron pointing down: the cue that a list goes on below its window.
PremultipliedImage chevron_down() {
  ShapeCanvas canvas(96, 64);
  const DistanceField left = capsule(18, 18, 48, 46, 8);
  const DistanceField right = capsule(48, 46, 78, 18, 8);
  canvas.fill([left, right](float x, float y) { return std::min(left(x, y), right(x, y)); }, k_white, k_soft_edge);
  return canvas.image();
}

PremultipliedImage white_pixel() {
  ShapeCanvas canvas(4, 4);
  canvas.fill(rounded_rect(-8, -8, 12, 12, 0), k_white);
  return canvas.image();
}

} // namespace

std::vector<UiArtPiece> ui_art_pieces() {
  return {
      {"button_rounded", rounded_button},
      {"button_round", round_button},
      {"panel_rounded", rounded_panel},
      {"toggle_track", [] { return track(192, 96); }},
      {"toggle_knob", [] { return knob(96); }},
      {"slider_track", [] { return track(512, 48); }},
      {"slider_knob", [] { return knob(112); }},
      {"shadow_soft", soft_shadow},
      {"book_open", open_book},
      {"book_page", book_page},
      {"dot_on", dot_on},
      {"dot_off", dot_off},
      {"white", white_pixel},
      {"chevron_down", chevron_down},
      {"balloon", balloon},
  };
}

} // namespace wb::tools
