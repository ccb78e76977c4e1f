#include "engine/tween/ease.h"

#include "engine/core/math.h"

#include <array>
#include <cmath>

namespace wb {

namespace {

constexpr float k_back = 1.70158f;
constexpr float k_back_in_out = k_back * 1.525f;
constexpr float k_elastic_period = 0.3f;
constexpr float k_elastic_in_out_period = 0.45f;
constexpr float k_two_pi = 2.0f * k_pi;

float pow_n(float v, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

float linear(float t) { return t; }
float sine_in(float t) { return 1.0f - std::cos(t * k_pi / 2.0f); }
float sine_out(float t) { return std::sin(t * k_pi / 2.0f); }
float sine_in_out(float t) { return -0.5f * (std::cos(k_pi * t) - 1.0f); }

// Quad, cubic, quart and quint differ only in their power; odd and even powers mirror differently.
template <int N> float power_in(float t) { return pow_n(t, N); }
template <int N> float power_out(float t) { return N % 2 == 1 ? pow_n(t - 1.0f, N) + 1.0f : 1.0f - pow_n(t - 1.0f, N); }
template <int N> float power_in_out(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * pow_n(u, N);
  return N % 2 == 1 ? 0.5f * (pow_n(u - 2.0f, N) + 2.0f) : 0.5f * (2.0f - pow_n(u - 2.0f, N));
}
// The quadratic ease-out as its own formula: it is the default, written as the usual -t(t-2).
float quad_out(float t) { return -t * (t - 2.0f); }

float expo_in(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float expo_out(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float expo_in_out(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
  return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

float circ_in(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float circ_out(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float circ_in_out(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
  u -= 2.0f;
  return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

float back_in(float t) { return t * t * ((k_back + 1.0f) * t - k_back); }
float back_out(float t) {
  float v = t - 1.0f;
  return v * v * ((k_back + 1.0f) * v + k_back) + 1.0f;
}
float back_in_out(float t) {
  float u = 2.0f * t;
  float s = k_back_in_out;
  if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
  u -= 2.0f;
  return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// Amplitude 1, so the phase shift is a quarter period.
float elastic_in(float t) {
  const float p = k_elastic_period, s = p / 4.0f, v = t - 1.0f;
  return -(std::exp2(10.0f * v) * std::sin((v - s) * k_two_pi / p));
}
float elastic_out(float t) {
  const float p = k_elastic_period, s = p / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - s) * k_two_pi / p) + 1.0f;
}
float elastic_in_out(float t) {
  const float p = k_elastic_in_out_period, s = p / 4.0f;
  float v = 2.0f * t - 1.0f;
  if (v < 0.0f) return -0.5f * std::exp2(10.0f * v) * std::sin((v - s) * k_two_pi / p);
  return 0.5f * std::exp2(-10.0f * v) * std::sin((v - s) * k_two_pi / p) + 1.0f;
}

float bounce_out(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float bounce_in(float t) { return 1.0f - bounce_out(1.0f - t); }
float bounce_in_out(float t) {
  return t < 0.5f ? 0.5f * bounce_in(2.0f * t) : 0.5f * bounce_out(2.0f * t - 1.0f) + 0.5f;
}

constexpr std::array<std::string_view, k_ease_count> k_names{
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};

} // namespace

namespace detail {
// In the order of the Ease enumerators.
const EaseCurve k_ease_curves[k_ease_count] = {
    linear,       sine_in,         sine_out,        sine_in_out, power_in<2>,  quad_out,        power_in_out<2>,
    power_in<3>,  power_out<3>,    power_in_out<3>, power_in<4>, power_out<4>, power_in_out<4>, power_in<5>,
    power_out<5>, power_in_out<5>, expo_in,         expo_out,    expo_in_out,  circ_in,         circ_out,
    circ_in_out,  back_in,         back_out,        back_in_out, elastic_in,   elastic_out,     elastic_in_out,
    bounce_in,    bounce_out,      bounce_in_out,
};
} // namespace detail

float ease_value(Ease ease, float t) {
  // Every curve starts and ends exactly on its end points; rounding inside the formulas (bounce's
  // last parabola, the exponential tails) must not leave a tween a hair short of its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return ease_curve(ease)(t);
}

std::string_view ease_name(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < k_names.size() ? k_names[i] : std::string_view("Linear");
}

std::optional<Ease> ease_from_name(std::string_view name) {
  for (size_t i = 0; i < k_names.size(); ++i)
    if (k_names[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

} // namespace wb
