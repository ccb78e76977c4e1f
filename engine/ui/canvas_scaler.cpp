#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace wb {

float CanvasScaler::scale_factor_for(Vec2 screen) const {
  if (screen.x <= 0.0f || screen.y <= 0.0f || m_reference.x <= 0.0f || m_reference.y <= 0.0f) return 1.0f;
  // Averaging in log space keeps the result symmetric: doubling the width and halving the height
  // at match 0.5 leaves the scale at 1.
  float log_width = std::log2(screen.x / m_reference.x);
  float log_height = std::log2(screen.y / m_reference.y);
  float match = std::clamp(m_match, 0.0f, 1.0f);
  return std::exp2(lerp(log_width, log_height, match));
}

void CanvasScaler::bind(ClassBinder<CanvasScaler>& c) {
  c.property("referenceResolution", &CanvasScaler::set_reference_resolution);
  c.property("matchWidthOrHeight", &CanvasScaler::set_match_width_or_height);
}

} // namespace wb
