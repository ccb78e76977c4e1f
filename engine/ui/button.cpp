/*
 * Raises the click notice, but only while the control can respond.
 */
#include "engine/ui/button.h"

namespace wb {

void Button::press() {
  if (can_respond()) m_on_click.invoke();
}

void Button::bind(ClassBinder<Button>& c) { c.notice("onClick", &Button::m_on_click); }

} // namespace wb
