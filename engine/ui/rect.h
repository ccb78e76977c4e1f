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
  // The part both rectangles cover; an empty rectangle (no width or no height) where they do not
  // overlap.
  constexpr Rect intersection(const Rect& o) const {
    float left = x > o.x ? x : o.x;
    float bottom = y > o.y ? y : o.y;
    float right = x + width < o.x + o.width ? x + width : o.x + o.width;
    float top = y + height < o.y + o.height ? y + height : o.y + o.height;
    if (right <= left || top <= bottom) return {left, bottom, 0.0f, 0.0f};
    return {left, bottom, right - left, top - bottom};
  }
  // Whether the rectangles share an area; touching along an edge is not overlapping.
  constexpr bool overlaps(const Rect& o) const {
    Rect both = intersection(o);
    return both.width > 0.0f && both.height > 0.0f;
  }
  constexpr bool operator==(const Rect&) const = default;
};

} // namespace wb
