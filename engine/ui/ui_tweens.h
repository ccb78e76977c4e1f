#pragma once

#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <array>

namespace wb {

// What of the user interface may be tweened, as properties for TweenService::to(), and a
// starting call for each:
//   tween_anchored_position_axis(strip, Axis::X, x - 727.0f, 0.7f).ease(Ease::Linear);
//   tween_fill(on_part, 1.0f, 0.2f);
// A fill amount keeps its end value within 0..1. Alpha tweens act on the control's colour alpha.
namespace ui_tween_properties {

inline constexpr TweenProperty<RectTransform, Vec2> anchored_position{
    [](const RectTransform& r) { return r.anchored_position(); },
    [](RectTransform& r, Vec2 v) { r.set_anchored_position(v); }};

namespace detail {
// Reads the whole position on every write and changes only its own axis.
template <int A> constexpr TweenProperty<RectTransform, float> anchored_axis() {
  return {[](const RectTransform& r) { return A == 0 ? r.anchored_position().x : r.anchored_position().y; },
          [](RectTransform& r, float v) {
            Vec2 p = r.anchored_position();
            (A == 0 ? p.x : p.y) = v;
            r.set_anchored_position(p);
          }};
}
} // namespace detail

inline constexpr std::array<TweenProperty<RectTransform, float>, 2> anchored_position_axis{detail::anchored_axis<0>(),
                                                                                           detail::anchored_axis<1>()};

inline constexpr TweenProperty<Graphic, float> alpha{[](const Graphic& g) { return g.alpha(); },
                                                     [](Graphic& g, float a) { g.set_alpha(a); }};

inline constexpr TweenProperty<Image, float> fill_amount{[](const Image& i) { return i.fill_amount(); },
                                                         [](Image& i, float v) { i.set_fill_amount(v); },
                                                         TweenClamp::ZeroToOne};

} // namespace ui_tween_properties

// Starts a tween on the world of the target; the handle sets ease, delay, loops and the rest.
Tween tween_anchored_position(RectTransform& target, Vec2 end, float duration);
// Axis::X or Axis::Y (a rectangle has no z axis: Axis::Z starts nothing and logs it).
Tween tween_anchored_position_axis(RectTransform& target, Axis axis, float end, float duration);
Tween tween_alpha(Graphic& target, float end, float duration);
Tween tween_fill(Image& target, float end, float duration);

} // namespace wb
