/*
 * Ties a handler to one event system at a time: subscribing drops the old hold first, and the
 * remembered pointer is checked for life before use.
 */
#include "engine/ui/screen_resize_subscription.h"

#include "engine/ui/event_system.h"

#include <utility>

namespace wb {

void ScreenResizeSubscription::subscribe(const World& world, std::function<void(Vec2)> handler) {
  unsubscribe();
  m_source = EventSystem::of(world);
  if (m_source) m_id = m_source->screen_resized().subscribe(std::move(handler));
}

void ScreenResizeSubscription::unsubscribe() {
  if (m_source && EventSystem::is_live(m_source)) m_source->screen_resized().unsubscribe(m_id);
  m_source = nullptr;
  m_id = 0;
}

} // namespace wb
