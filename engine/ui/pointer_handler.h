#pragma once

#include "engine/ui/pointer_event.h"

#include <cstdint>

namespace wb {

// The kinds of pointer notice the event system sends. A handler declares which it takes; the
// event system sends each kind to the nearest object up the parents of the touched control that
// has an enabled component taking it, and there to every such component.
enum class PointerKind : std::uint16_t {
  Enter = 1 << 0,
  Exit = 1 << 1,
  Down = 1 << 2,
  Up = 1 << 3,
  Click = 1 << 4,
  BeginDrag = 1 << 5,
  Drag = 1 << 6,
  EndDrag = 1 << 7,
  Select = 1 << 8, // selection and its loss (the focus of text input)
  Scroll = 1 << 9, // the mouse wheel turned over the object
};

// A set of kinds.
class PointerKinds {
public:
  constexpr PointerKinds() = default;
  constexpr PointerKinds(PointerKind kind) : m_bits(static_cast<std::uint16_t>(kind)) {}
  friend constexpr PointerKinds operator|(PointerKinds a, PointerKinds b) { return from_bits(a.m_bits | b.m_bits); }
  constexpr bool has(PointerKind kind) const { return (m_bits & static_cast<std::uint16_t>(kind)) != 0; }
  constexpr bool has_any(PointerKinds other) const { return (m_bits & other.m_bits) != 0; }
  constexpr bool operator==(const PointerKinds&) const = default;

  static constexpr PointerKinds none() { return {}; }
  static constexpr PointerKinds drags() {
    return PointerKinds(PointerKind::BeginDrag) | PointerKind::Drag | PointerKind::EndDrag;
  }

private:
  static constexpr PointerKinds from_bits(unsigned bits) {
    PointerKinds k;
    k.m_bits = static_cast<std::uint16_t>(bits);
    return k;
  }
  std::uint16_t m_bits = 0;
};

constexpr PointerKinds operator|(PointerKind a, PointerKind b) { return PointerKinds(a) | b; }

// What a component implements to take pointer notices. Inherit it beside Component:
//
//   class Pager : public Cloneable<Pager>, public PointerHandler {
//     PointerKinds pointer_kinds() const override { return PointerKind::BeginDrag | PointerKind::Drag; }
//     void on_begin_drag(const PointerEvent& e) override { m_start = e.position; }
//     void on_drag(const PointerEvent& e) override { ... }
//   };
//
// Touch semantics hold for a mouse too: enter when the pointer goes down over the object (sent to
// every object up the parents that takes it), exit when it lifts; press and release on the same
// handler is a click, unless a drag began in between.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  virtual PointerKinds pointer_kinds() const = 0;
  // Whether a drag waits for the pointer to move the drag threshold first.
  virtual bool uses_drag_threshold() const { return true; }

  virtual void on_pointer_enter(const PointerEvent&) {}
  virtual void on_pointer_exit(const PointerEvent&) {}
  virtual void on_pointer_down(const PointerEvent&) {}
  virtual void on_pointer_up(const PointerEvent&) {}
  virtual void on_pointer_click(const PointerEvent&) {}
  virtual void on_begin_drag(const PointerEvent&) {}
  virtual void on_drag(const PointerEvent&) {}
  virtual void on_end_drag(const PointerEvent&) {}
  // The wheel: PointerEvent::scroll holds the notches turned.
  virtual void on_scroll(const PointerEvent&) {}
  virtual void on_select() {}
  virtual void on_deselect() {}
};

} // namespace wb
