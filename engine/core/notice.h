#pragma once

#include "engine/core/class_value.h"
#include "engine/core/event.h"
#include "engine/core/notice_binding.h"

#include <tuple>
#include <vector>

namespace wb {

class CloneMap;

// The part of a notice that does not depend on its argument types: the persistent bindings.
class NoticeBase {
public:
  void add_binding(NoticeBinding binding) { m_bindings.push_back(std::move(binding)); }
  const std::vector<NoticeBinding>& bindings() const { return m_bindings; }
  void clear_bindings() { m_bindings.clear(); }
  // After a clone: points every binding's target and object constant at the copies.
  void remap(const CloneMap& map);

protected:
  void call_bindings(const ClassValue& value) const;

private:
  std::vector<NoticeBinding> m_bindings;
};

// A control's notice (a button's click, a toggle's change, ...). Two kinds of listeners:
//  - persistent bindings, made by templates or ClassRegistry::bind_notice: copied with the
//    component and re-pointed by remap() in a clone;
//  - runtime listeners (subscribe/unsubscribe), which belong to whoever subscribed and are not
//    copied.
// invoke() calls the persistent bindings first, then the runtime listeners. The first argument,
// when it is bool, int, float, text, Vec2 or an object, is the value that "value" bindings get.
template <class... Args> class Notice : public NoticeBase {
public:
  using Handler = typename Event<Args...>::Handler;

  static constexpr ValueKind value_kind() {
    if constexpr (sizeof...(Args) == 0)
      return ValueKind::None;
    else
      return value_kind_of<std::tuple_element_t<0, std::tuple<Args...>>>();
  }

  SubscriptionId subscribe(Handler handler) { return m_listeners.subscribe(std::move(handler)); }
  template <class T> SubscriptionId subscribe(T* object, void (T::*method)(Args...)) {
    return m_listeners.subscribe(object, method);
  }
  void unsubscribe(SubscriptionId id) { m_listeners.unsubscribe(id); }
  template <class T> void unsubscribe(T* object, void (T::*method)(Args...)) {
    m_listeners.unsubscribe(object, method);
  }
  bool has_listeners() const { return m_listeners.has_subscribers() || !bindings().empty(); }
  void remove_all_listeners() { m_listeners.clear(); }

  void invoke(Args... args) {
    if (!bindings().empty()) call_bindings(first_value(args...));
    m_listeners.raise(args...);
  }

private:
  static ClassValue first_value() { return std::monostate{}; }
  template <class First, class... Rest> static ClassValue first_value(const First& first, const Rest&...) {
    return to_class_value(first);
  }

  Event<Args...> m_listeners;
};

} // namespace wb
