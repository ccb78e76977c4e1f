#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace wb {

// The standard easing curves. Each maps the linear progress t in 0..1 to an eased progress that
// starts at exactly 0 and ends at exactly 1; back and elastic overshoot in between.
enum class Ease : unsigned char {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int k_ease_count = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress at t; t is clamped to 0..1 first.
float ease_value(Ease ease, float t);

// The bare curve of an ease, for callers that already keep t within 0..1 (the tween update calls
// it for every running tween every frame, without ease_value's checks).
using EaseCurve = float (*)(float t);
namespace detail {
extern const EaseCurve k_ease_curves[k_ease_count];
}
inline EaseCurve ease_curve(Ease ease) { return detail::k_ease_curves[static_cast<int>(ease)]; }

// Batches for the tween update: blocks of k_ease_block values of linear progress, each already
// within 0..1. ease_block eases every value of t by one curve; ease_block_where eases only the
// values whose entry in eases is that curve and leaves the other entries of out as they were.
inline constexpr size_t k_ease_block = 256;
void ease_block(Ease ease, const float* t, float* out);
void ease_block_where(Ease ease, const Ease* eases, const float* t, float* out);

// Names as a settings record writes them ("Linear", "OutQuad", "InOutBack", ...).
std::string_view ease_name(Ease ease);
std::optional<Ease> ease_from_name(std::string_view name);

} // namespace wb
