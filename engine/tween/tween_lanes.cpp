#include "engine/tween/tween_lanes.h"

namespace wb::detail {

namespace {
// Applies f to every field array, so that the operations on whole lanes cannot forget one.
template <class Lanes, class F> void each_field(Lanes& l, F f) {
  f(l.progress);
  f(l.rate);
  f(l.from);
  f(l.to);
  f(l.ease);
  f(l.state);
  f(l.flags);
  f(l.property);
  f(l.cycles_left);
  f(l.target);
  f(l.alive);
  f(l.slot);
}
} // namespace

void TweenLanes::reserve(size_t count) {
  each_field(*this, [&](auto& field) { field.reserve(count); });
}

uint32_t TweenLanes::push(uint32_t pool_slot) {
  each_field(*this, [](auto& field) { field.emplace_back(); });
  ease.back() = Ease::OutQuad;
  state.back() = TweenState::Free;
  slot.back() = pool_slot;
  return static_cast<uint32_t>(slot.size() - 1);
}

void TweenLanes::move(size_t from_lane, size_t to_lane) {
  each_field(*this, [&](auto& field) { field[to_lane] = field[from_lane]; });
}

void TweenLanes::truncate(size_t count) {
  each_field(*this, [&](auto& field) { field.resize(count); });
}

} // namespace wb::detail
