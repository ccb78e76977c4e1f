#pragma once

#include "engine/core/object.h"
#include "engine/tween/tween_property.h"

#include <array>

namespace wb::transform_properties {

// The tweenable properties of an object's transform. The service's scale / move / rotate calls use
// them; they are public so that a caller can pass them to TweenService::to() like any other property.
// A caller names the object (see TweenTarget). The local ones write straight into the vector's place
// in the table of transforms, without reaching into the object or its transform; the world ones go
// through the transform, which reads its parents.

namespace detail {
using Get = Vec3 (Transform::*)() const;
using Set = void (Transform::*)(Vec3);

template <Get G, Set S> constexpr TweenProperty<Transform, Vec3> whole(TweenValueKind kind = TweenValueKind::Plain) {
  return {[](const Transform& t) { return (t.*G)(); }, [](Transform& t, Vec3 v) { (t.*S)(v); }, TweenClamp::None, kind};
}

template <Get G, Set S, int A> constexpr TweenProperty<Transform, float> axis() {
  return {[](const Transform& t) { return (t.*G)()[A]; },
          [](Transform& t, float v) {
            Vec3 whole_value = (t.*G)();
            whole_value[A] = v;
            (t.*S)(whole_value);
          }};
}

template <Get G, Set S> constexpr std::array<TweenProperty<Transform, float>, 3> axes() {
  return {axis<G, S, 0>(), axis<G, S, 1>(), axis<G, S, 2>()};
}

template <TransformField F>
constexpr TweenProperty<TransformCell<F>, Vec3> local(TweenValueKind kind = TweenValueKind::Plain) {
  return {[](const TransformCell<F>& c) { return c.value; }, [](TransformCell<F>& c, Vec3 v) { c.value = v; },
          TweenClamp::None, kind};
}

// Changes only its own axis, so that other tweens and code may move the other axes meanwhile.
template <TransformField F, int A> constexpr TweenProperty<TransformCell<F>, float> local_axis() {
  return {[](const TransformCell<F>& c) { return c.value[A]; }, [](TransformCell<F>& c, float v) { c.value[A] = v; }};
}

template <TransformField F> constexpr std::array<TweenProperty<TransformCell<F>, float>, 3> local_axes() {
  return {local_axis<F, 0>(), local_axis<F, 1>(), local_axis<F, 2>()};
}
} // namespace detail

inline constexpr auto local_scale = detail::local<TransformField::Scale>();
inline constexpr auto local_scale_axis = detail::local_axes<TransformField::Scale>();

inline constexpr auto local_position = detail::local<TransformField::Position>();
inline constexpr auto local_position_axis = detail::local_axes<TransformField::Position>();

inline constexpr auto world_position = detail::whole<&Transform::world_position, &Transform::set_world_position>();
inline constexpr auto world_position_axis = detail::axes<&Transform::world_position, &Transform::set_world_position>();

inline constexpr auto local_rotation = detail::local<TransformField::Rotation>(TweenValueKind::Angles);
inline constexpr auto world_rotation =
    detail::whole<&Transform::world_rotation, &Transform::set_world_rotation>(TweenValueKind::Angles);

} // namespace wb::transform_properties
