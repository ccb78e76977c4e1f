#pragma once

#include "engine/core/anchor.h"

#include <memory>

namespace wb {

// A weak handle to an engine-owned object or component. It never dangles: once its target has been
// destroyed, get() returns nullptr and the handle tests false.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<detail::Anchor> anchor, T* target) : m_anchor(std::move(anchor)), m_target(target) {}

  // Any engine type that exposes its anchor can be referenced directly.
  template <class U>
  requires requires(U* u) { u->anchor(); }
  Ref(U* target) {
    if (target) {
      m_anchor = target->anchor();
      m_target = target;
    }
  }

  T* get() const { return m_anchor && m_anchor->alive() ? m_target : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    m_anchor.reset();
    m_target = nullptr;
  }

  // The anchor identifies the target even after it is gone (used to kill tweens and match handles).
  const detail::Anchor* anchor_id() const { return m_anchor.get(); }
  const std::shared_ptr<detail::Anchor>& anchor() const { return m_anchor; }

  template <class U> Ref<U> cast() const {
    if (auto* t = dynamic_cast<U*>(get())) return Ref<U>(m_anchor, t);
    return {};
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
  std::shared_ptr<detail::Anchor> m_anchor;
  T* m_target = nullptr;
};

} // namespace wb
