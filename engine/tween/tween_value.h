#pragma once

#include "engine/core/math.h"

namespace wb {

// The value of any tweenable property, as up to four floats. Every kind of value a property may
// have (float, Vec2, Vec3, Color) is stored in this one shape, so that the service's pool holds one
// kind of record and interpolates all of them the same way.
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// How a value type maps to a TweenValue. Specialise it to tween a value type of one's own.
template <class V> struct TweenValueTraits;

template <> struct TweenValueTraits<float> {
  static constexpr int size = 1;
  static TweenValue pack(float f) { return {{f, 0.0f, 0.0f, 0.0f}}; }
  static float unpack(const TweenValue& t) { return t.v[0]; }
};

template <> struct TweenValueTraits<Vec2> {
  static constexpr int size = 2;
  static TweenValue pack(Vec2 p) { return {{p.x, p.y, 0.0f, 0.0f}}; }
  static Vec2 unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};

template <> struct TweenValueTraits<Vec3> {
  static constexpr int size = 3;
  static TweenValue pack(Vec3 p) { return {{p.x, p.y, p.z, 0.0f}}; }
  static Vec3 unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};

template <> struct TweenValueTraits<Color> {
  static constexpr int size = 4;
  static TweenValue pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static Color unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

} // namespace wb
