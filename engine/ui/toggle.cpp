/*
 * Keeps the on/off state and enables the graphic to match; clicks and set_is_on() share one path,
 * which updates the graphic before giving the notice.
 */
#include "engine/ui/toggle.h"

namespace wb {

void Toggle::set_is_on(bool on) {
  // Stops here when nothing changes, so a listener setting the same state again starts no loop.
  if (on == m_is_on) return;
  set_is_on_without_notify(on);
  m_on_value_changed.invoke(m_is_on);
}

void Toggle::set_is_on_without_notify(bool on) {
  m_is_on = on;
  show_state();
}

void Toggle::set_graphic(Graphic* graphic) {
  m_graphic = graphic;
  show_state();
}

void Toggle::show_state() {
  if (Graphic* g = m_graphic.get()) g->set_enabled(m_is_on);
}

void Toggle::on_pointer_click(const PointerEvent&) {
  if (can_respond()) set_is_on(!m_is_on);
}

void Toggle::bind(ClassBinder<Toggle>& c) {
  c.field("graphic", &Toggle::m_graphic);
  c.property("isOn", &Toggle::set_is_on_without_notify);
  c.notice("onValueChanged", &Toggle::m_on_value_changed);
}

} // namespace wb
