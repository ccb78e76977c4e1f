#pragma once

#include "engine/core/frame_step.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace wb {

using SubscriptionId = uint64_t;

// A multicast event. Handlers run synchronously in subscription order. Subscribing or
// unsubscribing during a raise is safe: a handler added during a raise first runs on the next
// raise, and a handler removed during a raise is not called again, not even later in that raise.
// A handler subscribed twice runs twice, as with multicast delegates. A handler that throws is
// logged (with its component's object, for a component's member function) and the others still run.
template <class... Args> class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Subscriptions belong to the listeners that made them: a copied event (a cloned component's)
  // starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) {
    clear();
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  SubscriptionId subscribe(Handler handler) { return add(std::move(handler), Key{}, nullptr); }

  // Member-function subscription; the same (object, method) pair unsubscribes it again.
  template <class T> SubscriptionId subscribe(T* object, void (T::*method)(Args...)) {
    return add([object, method](Args... args) { (object->*method)(args...); }, key_of(object, method),
               owner_of(object));
  }

  void unsubscribe(SubscriptionId id) {
    for (auto& e : m_entries)
      if (e->id == id && e->live) return remove(*e);
  }

  // Removes the most recent subscription of this pair.
  template <class T> void unsubscribe(T* object, void (T::*method)(Args...)) {
    Key key = key_of(object, method);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
      if ((*it)->live && (*it)->key == key) return remove(**it);
  }

  bool has_subscribers() const { return m_live > 0; }
  size_t subscriber_count() const { return m_live; }

  void raise(Args... args) {
    ++m_raising;
    ScopeExit done([this] {
      if (--m_raising == 0 && m_dead > 0) compact();
    });
    // Removed handlers are only marked while raising and destroyed afterwards, so a handler may
    // unsubscribe itself (or others) from inside its own call.
    // Entries are held by pointer so that a subscription added during the raise cannot move the
    // handler that is running.
    for (size_t i = 0, n = m_entries.size(); i < n; ++i)
      if (Entry& e = *m_entries[i]; e.live) run_frame_step({e.owner, "event handler"}, [&] { e.handler(args...); });
  }

  void clear() {
    for (auto& e : m_entries) e->live = false;
    m_dead += m_live;
    m_live = 0;
    if (m_raising == 0) compact();
  }

private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    SubscriptionId id;
    Handler handler;
    Key key;
    const Component* owner; // whose failure the log names; nullptr for plain handlers
    bool live = true;
  };

  template <class T> static const Component* owner_of(T* object) {
    if constexpr (std::is_base_of_v<Component, T>)
      return object;
    else
      return nullptr;
  }

  template <class T> static Key key_of(T* object, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(method));
    return key;
  }

  SubscriptionId add(Handler handler, Key key, const Component* owner) {
    SubscriptionId id = ++m_next_id;
    m_entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), key, owner}));
    ++m_live;
    return id;
  }

  void remove(Entry& e) {
    e.live = false;
    --m_live;
    ++m_dead;
    if (m_raising == 0) compact();
  }

  void compact() {
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
    m_dead = 0;
  }

  std::vector<std::unique_ptr<Entry>> m_entries;
  SubscriptionId m_next_id = 0;
  size_t m_live = 0;
  size_t m_dead = 0;
  int m_raising = 0;
};

} // namespace wb
