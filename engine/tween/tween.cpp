/*
 * Lets callers configure or end a tween through a handle holding a service pointer, a slot and a
 * generation. Each chained setter hands a lambda to edit(), which finds the tween's lane, applies
 * the change and then notifies the service. With no service or no live tween, a setter changes
 * nothing and still returns the handle, so chains need no checks.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_service.h"

#include <algorithm>

namespace wb {

template <class Edit> Tween& Tween::edit(Edit edit) {
  if (!m_service) return *this;
  const uint32_t lane = m_service->live_lane(m_slot, m_generation);
  // The lane is looked up anew on each call; extras go by slot instead.
  if (lane == detail::k_no_lane) return *this;
  edit(m_service->m_lanes, lane, m_service->extras(m_slot));
  m_service->note_edit(lane);
  return *this;
}

bool Tween::is_active() const { return m_service && m_service->live_lane(m_slot, m_generation) != detail::k_no_lane; }

void Tween::kill(TweenKill how) {
  if (m_service) m_service->kill_one(m_slot, m_generation, how);
}

Tween& Tween::ease(Ease ease) {
  return edit([&](detail::TweenLanes&, uint32_t at, detail::TweenSlotExtras&) { m_service->set_ease(at, ease); });
}

Tween& Tween::delay(float seconds) {
  // Stored as negative progress: delay(0.5f) gives -0.5. A repeated call replaces the delay, and
  // negative seconds count as 0.
  return edit([&](detail::TweenLanes& l, uint32_t at, detail::TweenSlotExtras&) {
    // Only a tween that has not begun can still be held back.
    if (l.state[at] == detail::TweenState::Waiting) l.progress[at] = -static_cast<double>(std::max(0.0f, seconds));
  });
}

Tween& Tween::loops(int count, LoopType type) {
  return edit([&](detail::TweenLanes& l, uint32_t at, detail::TweenSlotExtras&) {
    // Counts the cycles after the current one: 3 gives 2, 0 and 1 both give 0, and any negative
    // count becomes -1.
    l.cycles_left[at] = count < 0 ? -1 : std::max(1, count) - 1;
    unsigned char& flags = l.flags[at];
    flags = static_cast<unsigned char>(type == LoopType::Yoyo ? flags | detail::k_tween_yoyo
                                                              : flags & ~detail::k_tween_yoyo);
  });
}

Tween& Tween::tag(std::string_view tag) {
  return edit([&](detail::TweenLanes&, uint32_t, detail::TweenSlotExtras& x) { x.tag.assign(tag); });
}

Tween& Tween::on_complete(std::function<void()> step) {
  // Replaces any earlier callback; if the tween is gone, the step is dropped uncalled.
  return edit([&](detail::TweenLanes&, uint32_t, detail::TweenSlotExtras& x) { x.on_complete = std::move(step); });
}

Tween& Tween::rotate_mode(RotateMode mode) {
  return edit([&](detail::TweenLanes&, uint32_t, detail::TweenSlotExtras& x) { x.rotate = mode; });
}

Tween& Tween::clock(TweenClock clock) {
  return edit([&](detail::TweenLanes& l, uint32_t at, detail::TweenSlotExtras&) {
    unsigned char& flags = l.flags[at];
    // Touches only its own bit, since the yoyo setting shares this byte.
    flags = static_cast<unsigned char>(clock == TweenClock::Unscaled ? flags | detail::k_tween_unscaled
                                                                     : flags & ~detail::k_tween_unscaled);
  });
}

} // namespace wb
