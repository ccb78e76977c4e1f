#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Object;

// One pointer's state as a handler sees it. Positions are screen pixels (origin top-left, y down).
struct PointerEvent {
  int pointer_id = 0;
  Vec2 position{};
  // Where the pointer went down.
  Vec2 press_position{};
  // Movement since the previous event of this pointer.
  Vec2 delta{};
  // The object that was hit where the pointer went down, and the one hit now (either may be gone).
  Ref<Object> pressed_object;
  Ref<Object> current_object;
  bool dragging = false;
  // Of a wheel event: the notches turned (fractions from a touchpad), y > 0 towards the user,
  // which brings what lies below into view, x > 0 to the right.
  Vec2 scroll{};
};

} // namespace wb
