#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/selectable.h"

namespace wb {

// A pressable control: a press and release on it is a click, which it passes on as its click
// notice while it is interactable.
class Button : public Registered<Button, Selectable> {
public:
  Button() = default;

  Notice<>& on_click() { return m_on_click; }
  // A click from code, as a tap would give it (nothing while not interactable).
  void press();

  PointerKinds pointer_kinds() const override { return Selectable::pointer_kinds() | PointerKind::Click; }
  void on_pointer_click(const PointerEvent&) override { press(); }

  static void bind(ClassBinder<Button>& c);

private:
  Notice<> m_on_click;
};

} // namespace wb
