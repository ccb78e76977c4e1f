#pragma once

#include "tools/common/premultiplied_image.h"

#include <functional>

namespace wb::tools {

// A straight-alpha colour with components from 0 to 1.
struct Colour {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static Colour hex(unsigned rgb, float alpha = 1.0f);
  Colour scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// A shape as a signed distance in pixels from its outline: negative inside, positive outside.
// Anti-aliasing falls out of the distance, so shapes need no supersampling.
using DistanceField = std::function<float(float x, float y)>;
// The colour of a shape at a point, for gradients and shading.
using Paint = std::function<Colour(float x, float y)>;

// Draws anti-aliased shapes over a transparent canvas, blending in premultiplied alpha.
class ShapeCanvas {
public:
  ShapeCanvas(int width, int height);

  // `edge` is the width in pixels over which the outline fades: 1 is a crisp anti-aliased edge,
  // more is softer.
  void fill(const DistanceField& shape, const Paint& paint, float edge = 1.0f);
  void fill(const DistanceField& shape, Colour colour, float edge = 1.0f);
  // A black shadow whose opacity falls off smoothly over `blur` pixels either side of the outline.
  void shadow(const DistanceField& shape, float blur, float opacity);

  const PremultipliedImage& image() const { return m_image; }

private:
  void blend(int x, int y, Colour colour, float coverage);

  PremultipliedImage m_image;
};

DistanceField rounded_rect(float left, float top, float right, float bottom, float radius);
DistanceField circle(float centre_x, float centre_y, float radius);
// The shape with its outline moved outwards by `amount` pixels (inwards when negative).
DistanceField grown(DistanceField shape, float amount);
// Points inside `shape` and inside `mask`.
DistanceField intersected(DistanceField shape, DistanceField mask);
// A vertical gradient from `top_colour` at y = top to `bottom_colour` at y = bottom.
Paint vertical_gradient(float top, float bottom, Colour top_colour, Colour bottom_colour);

} // namespace wb::tools
