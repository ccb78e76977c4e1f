/*
 * Small value types for vectors and colours, whose arithmetic works per component and returns new
 * values, with a few float helpers beside them.
 */
#pragma once

#include <cmath>

namespace wb {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares floats exactly, with no tolerance, so results reached by different arithmetic may
  // count as unequal.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr bool operator==(const Vec3&) const = default;

  // Any axis other than 0 or 1 gives z; nothing is range-checked.
  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

  static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 zero() { return {}; }
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
};

constexpr float k_pi = 3.14159265358979323846f;

// t is not clamped: lerp(2, 6, 0.5) is 4 and lerp(2, 6, 1.5) is 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Reduces an angle in degrees to the range [0, 360).
inline float wrap_degrees(float degrees) {
  // fmod keeps the sign of its input: -450 leaves -90, which the next line lifts to 270.
  float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

} // namespace wb
