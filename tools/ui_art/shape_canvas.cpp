/*
 * Rasterises shapes given as distance functions. Filling and shadowing sample the shape at each
 * pixel's centre, turn the distance into coverage and blend the colour over what is already there,
 * so later calls paint on top of earlier ones. The shape and gradient builders return closures
 * that own copies of their arguments, so they can be nested freely and outlive the values they
 * were made from.
 */
#include "tools/ui_art/shape_canvas.h"

#include <algorithm>
#include <cmath>

namespace wb::tools {

namespace {

float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

Colour Colour::hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

ShapeCanvas::ShapeCanvas(int width, int height) : m_image(width, height) {}

void ShapeCanvas::blend(int x, int y, Colour colour, float coverage) {
  const float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  float* pixel = m_image.at(x, y);
  const float keep = 1.0f - alpha;
  // The incoming colour is straight and the stored one premultiplied, so only the former is
  // multiplied by alpha. Opaque red at half coverage on an empty pixel stores 0.5 in both red and
  // alpha.
  pixel[0] = colour.r * alpha + pixel[0] * keep;
  pixel[1] = colour.g * alpha + pixel[1] * keep;
  pixel[2] = colour.b * alpha + pixel[2] * keep;
  pixel[3] = alpha + pixel[3] * keep;
}

void ShapeCanvas::fill(const DistanceField& shape, const Paint& paint, float edge) {
  for (int y = 0; y < m_image.height; ++y) {
    for (int x = 0; x < m_image.width; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // The fade is centred on the outline: with an edge of 1, distances of -0.5, 0 and 0.5 give
      // coverage 1, 0.5 and 0. The edge is a divisor and must be above zero.
      const float coverage = std::clamp(0.5f - shape(px, py) / edge, 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, paint(px, py), coverage);
    }
  }
}

void ShapeCanvas::fill(const DistanceField& shape, Colour colour, float edge) {
  fill(
      shape, [colour](float, float) { return colour; }, edge);
}

void ShapeCanvas::shadow(const DistanceField& shape, float blur, float opacity) {
  const Colour black{0.0f, 0.0f, 0.0f, opacity};
  for (int y = 0; y < m_image.height; ++y) {
    for (int x = 0; x < m_image.width; ++x) {
      const float distance = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Full opacity is reached blur pixels inside the outline, half of it on the outline and none
      // blur pixels outside.
      blend(x, y, black, 1.0f - smoothstep(-blur, blur, distance));
    }
  }
}

DistanceField rounded_rect(float left, float top, float right, float bottom, float radius) {
  const float centre_x = (left + right) / 2.0f;
  const float centre_y = (top + bottom) / 2.0f;
  const float inner_x = (right - left) / 2.0f - radius;
  const float inner_y = (bottom - top) / 2.0f - radius;
  return [=](float x, float y) {
    float const qx = std::abs(x - centre_x) - inner_x;
    float const qy = std::abs(y - centre_y) - inner_y;
    float const outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the inner box the first term measures the distance to it; inside, the second does,
    // as a negative. A 20 by 10 box with radius 2 has inner half-sizes 8 and 3, so its centre
    // gives 0 - 3 - 2 = -5.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

DistanceField circle(float centre_x, float centre_y, float radius) {
  return [=](float x, float y) { return std::hypot(x - centre_x, y - centre_y) - radius; };
}

DistanceField grown(DistanceField shape, float amount) {
  return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

DistanceField intersected(DistanceField shape, DistanceField mask) {
  return [shape = std::move(shape), mask = std::move(mask)](float x, float y) {
    // The larger distance is negative only where both are, which is the overlap.
    return std::max(shape(x, y), mask(x, y));
  };
}

Paint vertical_gradient(float top, float bottom, Colour top_colour, Colour bottom_colour) {
  return [=](float, float y) {
    // Clamping holds the end colours above top and below bottom, which must differ.
    return mix(top_colour, bottom_colour, std::clamp((y - top) / (bottom - top), 0.0f, 1.0f));
  };
}

} // namespace wb::tools
