#include "engine/tween/ease.h"

#include "engine/tween/ease_curves.h"

#include <array>
#include <cstddef>
#include <utility>

namespace wb {

namespace {

using namespace detail::curves;

constexpr std::array<std::string_view, k_ease_count> k_names{
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};

// In the order of the Ease enumerators.
constexpr EaseCurve k_curves[k_ease_count] = {
    linear,       sine_in,         sine_out,        sine_in_out, power_in<2>,  quad_out,        power_in_out<2>,
    power_in<3>,  power_out<3>,    power_in_out<3>, power_in<4>, power_out<4>, power_in_out<4>, power_in<5>,
    power_out<5>, power_in_out<5>, expo_in,         expo_out,    expo_in_out,  circ_in,         circ_out,
    circ_in_out,  back_in,         back_out,        back_in_out, elastic_in,   elastic_out,     elastic_in_out,
    bounce_in,    bounce_out,      bounce_in_out,
};

// A curve as a type, so that a batch loop over it has the formula inlined.
template <EaseCurve F> struct Curve {
  static float at(float t) { return F(t); }
};

// Whether a curve is plain arithmetic that the compiler turns into vector code. The others call
// the maths library (sin, exp2) or test their end points with branches; evaluating them for lanes
// that do not use them would cost more than it saves, so they go lane by lane.
constexpr bool vectorises(Ease e) {
  switch (e) {
  case Ease::Linear:
  case Ease::InQuad:
  case Ease::OutQuad:
  case Ease::InOutQuad:
  case Ease::InCubic:
  case Ease::OutCubic:
  case Ease::InOutCubic:
  case Ease::InQuart:
  case Ease::OutQuart:
  case Ease::InOutQuart:
  case Ease::InQuint:
  case Ease::OutQuint:
  case Ease::InOutQuint:
  case Ease::InBack:
  case Ease::OutBack:
  case Ease::InOutBack:
  case Ease::InBounce:
  case Ease::OutBounce:
  case Ease::InOutBounce: return true;
  default: return false;
  }
}

template <class C> void block_all(const float* __restrict t, float* __restrict out) {
  for (size_t j = 0; j < k_ease_block; ++j) out[j] = C::at(t[j]);
}

template <class C, bool Vector>
void block_where(Ease ease, const Ease* __restrict eases, const float* __restrict t, float* __restrict out) {
  if constexpr (Vector) {
    for (size_t j = 0; j < k_ease_block; ++j) out[j] = pick(eases[j] == ease, C::at(t[j]), out[j]);
  } else {
    for (size_t j = 0; j < k_ease_block; ++j)
      if (eases[j] == ease) out[j] = C::at(t[j]);
  }
}

using BlockAll = void (*)(const float*, float*);
using BlockWhere = void (*)(Ease, const Ease*, const float*, float*);

template <size_t... I> constexpr std::array<BlockAll, k_ease_count> all_table(std::index_sequence<I...>) {
  return {&block_all<Curve<k_curves[I]>>...};
}
template <size_t... I> constexpr std::array<BlockWhere, k_ease_count> where_table(std::index_sequence<I...>) {
  return {&block_where<Curve<k_curves[I]>, vectorises(static_cast<Ease>(I))>...};
}
constexpr auto k_block_all = all_table(std::make_index_sequence<k_ease_count>{});
constexpr auto k_block_where = where_table(std::make_index_sequence<k_ease_count>{});

} // namespace

namespace detail {
const EaseCurve k_ease_curves[k_ease_count] = {
    k_curves[0],  k_curves[1],  k_curves[2],  k_curves[3],  k_curves[4],  k_curves[5],  k_curves[6],  k_curves[7],
    k_curves[8],  k_curves[9],  k_curves[10], k_curves[11], k_curves[12], k_curves[13], k_curves[14], k_curves[15],
    k_curves[16], k_curves[17], k_curves[18], k_curves[19], k_curves[20], k_curves[21], k_curves[22], k_curves[23],
    k_curves[24], k_curves[25], k_curves[26], k_curves[27], k_curves[28], k_curves[29], k_curves[30],
};
} // namespace detail

float ease_value(Ease ease, float t) {
  // Every curve starts and ends exactly on its end points; rounding inside the formulas (bounce's
  // last parabola, the exponential tails) must not leave a tween a hair short of its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return ease_curve(ease)(t);
}

void ease_block(Ease ease, const float* t, float* out) { k_block_all[static_cast<int>(ease)](t, out); }

void ease_block_where(Ease ease, const Ease* eases, const float* t, float* out) {
  k_block_where[static_cast<int>(ease)](ease, eases, t, out);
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
