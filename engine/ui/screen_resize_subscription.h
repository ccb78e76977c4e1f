#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

#include <functional>

namespace wb {

class EventSystem;
class World;

// A listener's hold on the resized-screen notice of a world's event system. It lets go on
// unsubscribe() and on destruction, and only if that event system still lives: the engine ends
// its event system before the scene's last destruction steps run. A copy holds nothing, so a
// cloned component starts unsubscribed.
class ScreenResizeSubscription {
public:
  ScreenResizeSubscription() = default;
  ~ScreenResizeSubscription() { unsubscribe(); }
  ScreenResizeSubscription(const ScreenResizeSubscription&) {}
  ScreenResizeSubscription& operator=(const ScreenResizeSubscription&) = delete;

  // Replaces any earlier subscription; a world without an event system is never resized.
  void subscribe(const World& world, std::function<void(Vec2)> handler);
  void unsubscribe();
  bool is_subscribed() const { return m_source != nullptr; }

private:
  EventSystem* m_source = nullptr;
  SubscriptionId m_id = 0;
};

} // namespace wb
