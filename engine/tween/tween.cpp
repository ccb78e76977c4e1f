#include "engine/tween/tween.h"

#include "engine/tween/tween_service.h"

#include <algorithm>

namespace wb {

template <class Edit> Tween& Tween::edit(Edit edit) {
  if (!m_service) return *this;
  if (detail::TweenSlot* s = m_service->live_slot(m_slot, m_generation)) edit(*s, m_service->extras(m_slot));
  return *this;
}

bool Tween::is_active() const { return m_service && m_service->live_slot(m_slot, m_generation); }

void Tween::kill(TweenKill how) {
  if (m_service) m_service->kill_one(m_slot, m_generation, how);
}

Tween& Tween::ease(Ease ease) {
  return edit([&](detail::TweenSlot& s, detail::TweenSlotExtras&) { s.ease = ease; });
}

Tween& Tween::delay(float seconds) {
  return edit([&](detail::TweenSlot& s, detail::TweenSlotExtras&) {
    // Only a tween that has not begun can still be held back.
    if (s.state == detail::TweenState::Waiting) s.progress = -static_cast<double>(std::max(0.0f, seconds));
  });
}

Tween& Tween::loops(int count, LoopType type) {
  return edit([&](detail::TweenSlot& s, detail::TweenSlotExtras&) {
    s.cycles_left = count < 0 ? -1 : std::max(1, count) - 1;
    s.flags = static_cast<unsigned char>(type == LoopType::Yoyo ? s.flags | detail::k_tween_yoyo
                                                                : s.flags & ~detail::k_tween_yoyo);
  });
}

Tween& Tween::tag(std::string_view tag) {
  return edit([&](detail::TweenSlot&, detail::TweenSlotExtras& x) { x.tag.assign(tag); });
}

Tween& Tween::on_complete(std::function<void()> step) {
  return edit([&](detail::TweenSlot&, detail::TweenSlotExtras& x) { x.on_complete = std::move(step); });
}

Tween& Tween::rotate_mode(RotateMode mode) {
  return edit([&](detail::TweenSlot&, detail::TweenSlotExtras& x) { x.rotate = mode; });
}

Tween& Tween::clock(TweenClock clock) {
  return edit([&](detail::TweenSlot& s, detail::TweenSlotExtras&) {
    s.flags = static_cast<unsigned char>(clock == TweenClock::Unscaled ? s.flags | detail::k_tween_unscaled
                                                                       : s.flags & ~detail::k_tween_unscaled);
  });
}

} // namespace wb
