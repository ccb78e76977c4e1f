#pragma once

#include "engine/core/math.h"

namespace wb {

// One particle as the host's renderer draws it: its centre in screen pixels (origin top-left,
// y down), the longer side of its picture in pixels, and its tint.
struct ParticleQuad {
  Vec2 center{};
  float size = 0.0f;
  Color color{};

  constexpr bool operator==(const ParticleQuad&) const = default;
};

} // namespace wb
