#pragma once

#include "engine/core/math.h"

namespace wb {

// The value of any tweenable property, as up to three floats. Every kind of value a property may
// have (float, Vec2, Vec3) is stored in this one shape, so that the service's pool holds one kind of
// record. A colour is tweened by its channels (alpha is a float property).
struct TweenValue {
  static constexpr int k_lanes = 3;
  float v[k_lanes] = {0.0f, 0.0f, 0.0f};
};

// How a value type maps to a TweenValue, and how it is interpolated: lerp(a, b, e) gives a at
// e = 0 and, when a == b, exactly b. Specialise it to tween a value type of one's own.
template <class V> struct TweenValueTraits;

template <> struct TweenValueTraits<float> {
  static constexpr int size = 1;
  static TweenValue pack(float f) { return {{f, 0.0f, 0.0f}}; }
  static float unpack(const TweenValue& t) { return t.v[0]; }
  static float lerp(const TweenValue& a, const TweenValue& b, float e) { return a.v[0] + (b.v[0] - a.v[0]) * e; }
};

template <> struct TweenValueTraits<Vec2> {
  static constexpr int size = 2;
  static TweenValue pack(Vec2 p) { return {{p.x, p.y, 0.0f}}; }
  static Vec2 unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
  static Vec2 lerp(const TweenValue& a, const TweenValue& b, float e) {
    return {a.v[0] + (b.v[0] - a.v[0]) * e, a.v[1] + (b.v[1] - a.v[1]) * e};
  }
};

template <> struct TweenValueTraits<Vec3> {
  static constexpr int size = 3;
  static TweenValue pack(Vec3 p) { return {{p.x, p.y, p.z}}; }
  static Vec3 unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
  static Vec3 lerp(const TweenValue& a, const TweenValue& b, float e) {
    return {a.v[0] + (b.v[0] - a.v[0]) * e, a.v[1] + (b.v[1] - a.v[1]) * e, a.v[2] + (b.v[2] - a.v[2]) * e};
  }
};

} // namespace wb
