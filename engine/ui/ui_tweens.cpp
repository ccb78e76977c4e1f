/*
 * Starts tweens through the target's world, pairing the target with a constant property that reads
 * and writes it, and returns the tween's handle.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace wb {

Tween tween_anchored_position(RectTransform& target, Vec2 end, float duration) {
  return target.world().tweens().to(target, ui_tween_properties::anchored_position, end, duration);
}

Tween tween_anchored_position_axis(RectTransform& target, Axis axis, float end, float duration) {
  // The property array holds only x at 0 and y at 1, so z is turned away before an index is
  // chosen; the caller gets a default Tween.
  if (axis == Axis::Z) {
    log_warning("anchored position of '{}': a rectangle has no z axis to tween", target.object().name());
    return {};
  }
  const auto& property = ui_tween_properties::anchored_position_axis[axis == Axis::X ? 0 : 1];
  return target.world().tweens().to(target, property, end, duration);
}

Tween tween_alpha(Graphic& target, float end, float duration) {
  return target.world().tweens().to(target, ui_tween_properties::alpha, end, duration);
}

Tween tween_fill(Image& target, float end, float duration) {
  return target.world().tweens().to(target, ui_tween_properties::fill_amount, end, duration);
}

} // namespace wb
