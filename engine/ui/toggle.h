#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace wb {

// An on/off switch: a click flips it. Setting the state from code gives the changed notice too,
// when the state actually changes; set_is_on_without_notify does not. The graphic (a check mark)
// is drawn while the toggle is on.
class Toggle : public Registered<Toggle, Selectable> {
public:
  Toggle() = default;

  bool is_on() const { return m_is_on; }
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on);

  Graphic* graphic() const { return m_graphic.get(); }
  void set_graphic(Graphic* graphic);

  Notice<bool>& on_value_changed() { return m_on_value_changed; }

  PointerKinds pointer_kinds() const override { return Selectable::pointer_kinds() | PointerKind::Click; }
  void on_pointer_click(const PointerEvent&) override;

  static void bind(ClassBinder<Toggle>& c);

protected:
  void on_create() override { show_state(); }

private:
  void show_state();

  bool m_is_on = false;
  Ref<Graphic> m_graphic;
  Notice<bool> m_on_value_changed;
};

} // namespace wb
