#pragma once

#include "engine/core/math.h"

namespace wb {

// An axis-aligned rectangle: its lowest corner and its size. In layout space (canvas units, y up)
// the lowest corner is the bottom-left one; in screen space (pixels, y down) it is the top-left.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so that touches on a shared border reach the control drawn on top.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

} // namespace wb
