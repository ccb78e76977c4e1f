#pragma once

#include "engine/core/math.h"
#include "engine/core/registered.h"
#include "engine/ui/reference_screen.h"

namespace wb {

// Scales a root canvas with the screen, beside the Canvas on the same object. The canvas keeps the
// reference resolution's proportions in between matching the screen's width (match 0) and its
// height (match 1): scale = 2^lerp(log2(W / Rw), log2(H / Rh), match).
class CanvasScaler : public Registered<CanvasScaler> {
public:
  CanvasScaler() = default;

  Vec2 reference_resolution() const { return m_reference; }
  void set_reference_resolution(Vec2 r) { m_reference = r; }
  float match_width_or_height() const { return m_match; }
  void set_match_width_or_height(float m) { m_match = m; }

  // The scale factor for a screen of this size; 1 for a degenerate screen or reference.
  float scale_factor_for(Vec2 screen) const;

  static void bind(ClassBinder<CanvasScaler>& c);

private:
  Vec2 m_reference = k_reference_screen;
  float m_match = 0.0f;
};

} // namespace wb
