#pragma once

#include "engine/core/registered.h"

namespace wb {

// Clips everything below its object to the object's rectangle on the screen, as a viewport does:
// a control wholly outside it is neither drawn nor hit, and a control partly inside is drawn, and
// catches touches, only where it overlaps it. A mask inside another clips to the overlap of both.
// The clip is the smallest upright screen rectangle around the object's rectangle, so a turned
// mask clips to its upright bounds. Switching the component off lets everything show again.
class RectMask : public Registered<RectMask> {
public:
  RectMask() = default;

  static void bind(ClassBinder<RectMask>& c);
};

} // namespace wb
