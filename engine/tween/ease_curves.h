#pragma once

#include "engine/core/math.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace wb::detail::curves {

// The easing formulas, shared by the one-value functions and the batch kernels. The piecewise
// curves compute every piece and then pick one with a bit mask rather than a branch: the compiler
// turns a loop over such a curve into vector code, and each lane still gets exactly the value the
// chosen piece gives on its own.

inline float pick(bool condition, float if_true, float if_false) {
  const uint32_t mask = 0u - static_cast<uint32_t>(condition);
  return std::bit_cast<float>((std::bit_cast<uint32_t>(if_true) & mask) | (std::bit_cast<uint32_t>(if_false) & ~mask));
}

constexpr float k_back = 1.70158f;
constexpr float k_back_in_out = k_back * 1.525f;
constexpr float k_elastic_period = 0.3f;
constexpr float k_elastic_in_out_period = 0.45f;
constexpr float k_two_pi = 2.0f * k_pi;

template <int N> float pow_n(float v) {
  float r = 1.0f;
  for (int i = 0; i < N; ++i) r *= v;
  return r;
}

inline float linear(float t) { return t; }
inline float sine_in(float t) { return 1.0f - std::cos(t * k_pi / 2.0f); }
inline float sine_out(float t) { return std::sin(t * k_pi / 2.0f); }
inline float sine_in_out(float t) { return -0.5f * (std::cos(k_pi * t) - 1.0f); }

// Quad, cubic, quart and quint differ only in their power; odd and even powers mirror differently.
template <int N> float power_in(float t) { return pow_n<N>(t); }
template <int N> float power_out(float t) { return N % 2 == 1 ? pow_n<N>(t - 1.0f) + 1.0f : 1.0f - pow_n<N>(t - 1.0f); }
template <int N> float power_in_out(float t) {
  const float u = 2.0f * t;
  const float first = 0.5f * pow_n<N>(u);
  const float second = N % 2 == 1 ? 0.5f * (pow_n<N>(u - 2.0f) + 2.0f) : 0.5f * (2.0f - pow_n<N>(u - 2.0f));
  return pick(u < 1.0f, first, second);
}
// The quadratic ease-out as its own formula: it is the default, written as the usual -t(t-2).
inline float quad_out(float t) { return -t * (t - 2.0f); }

inline float expo_in(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
inline float expo_out(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
inline float expo_in_out(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
  return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

inline float circ_in(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
inline float circ_out(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
inline float circ_in_out(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
  u -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

inline float back_in(float t) { return t * t * ((k_back + 1.0f) * t - k_back); }
inline float back_out(float t) {
  const float v = t - 1.0f;
  return v * v * ((k_back + 1.0f) * v + k_back) + 1.0f;
}
inline float back_in_out(float t) {
  const float u = 2.0f * t, w = u - 2.0f, s = k_back_in_out;
  const float first = 0.5f * (u * u * ((s + 1.0f) * u - s));
  const float second = 0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f);
  return pick(u < 1.0f, first, second);
}

// Amplitude 1, so the phase shift is a quarter period.
inline float elastic_in(float t) {
  const float p = k_elastic_period, s = p / 4.0f, v = t - 1.0f;
  return -(std::exp2(10.0f * v) * std::sin((v - s) * k_two_pi / p));
}
inline float elastic_out(float t) {
  const float p = k_elastic_period, s = p / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - s) * k_two_pi / p) + 1.0f;
}
inline float elastic_in_out(float t) {
  const float p = k_elastic_in_out_period, s = p / 4.0f;
  float v = 2.0f * t - 1.0f;
  if (v < 0.0f) return -0.5f * std::exp2(10.0f * v) * std::sin((v - s) * k_two_pi / p);
  return 0.5f * std::exp2(-10.0f * v) * std::sin((v - s) * k_two_pi / p) + 1.0f;
}

// Four parabolas, each piece shifted to its own span.
inline float bounce_out(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  const float a = t, b = t - 1.5f / d, c = t - 2.25f / d, e = t - 2.625f / d;
  const float pa = k * a * a, pb = k * b * b + 0.75f, pc = k * c * c + 0.9375f, pe = k * e * e + 0.984375f;
  return pick(t < 1.0f / d, pa, pick(t < 2.0f / d, pb, pick(t < 2.5f / d, pc, pe)));
}
inline float bounce_in(float t) { return 1.0f - bounce_out(1.0f - t); }
inline float bounce_in_out(float t) {
  return pick(t < 0.5f, 0.5f * bounce_in(2.0f * t), 0.5f * bounce_out(2.0f * t - 1.0f) + 0.5f);
}

} // namespace wb::detail::curves
