#pragma once

#include "engine/core/class_binder.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace wb {

// Base of the controls a person operates (Button, Toggle, Slider, InputField, Dropdown). An
// interactable control takes the selection when pressed; one that is not still receives the
// touches that land on it, so they go no further up, but does nothing with them.
class Selectable : public Component, public PointerHandler {
public:
  bool interactable() const { return m_interactable; }
  void set_interactable(bool on) { m_interactable = on; }

  // Whether the world's event system holds this control's object as its selection.
  bool is_selected() const;
  // Makes this control's object the selection (with the notices of the change).
  void select();

  PointerKinds pointer_kinds() const override;

  static void bind(ClassBinder<Selectable>& c);

protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  // Interactable, enabled and active: the control acts on input.
  bool can_respond() const { return m_interactable && is_active_and_enabled(); }

private:
  bool m_interactable = true;
};

} // namespace wb
