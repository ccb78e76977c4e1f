/*
 * Answers selection questions by asking the world's event system, so the control stores no
 * selection itself; without an event system nothing is selected and select() does nothing.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/event_system.h"

namespace wb {

bool Selectable::is_selected() const {
  const EventSystem* events = EventSystem::of(object().world());
  return events && events->selected() == &object();
}

void Selectable::select() {
  if (EventSystem* events = EventSystem::of(object().world())) events->set_selected(&object());
}

// Derived controls add their own kinds to this set.
PointerKinds Selectable::pointer_kinds() const {
  return can_respond() ? PointerKinds(PointerKind::Select) : PointerKinds::none();
}

void Selectable::bind(ClassBinder<Selectable>& c) {
  c.property("interactable", &Selectable::set_interactable);
  c.property("enabled", &Component::set_enabled);
}

} // namespace wb
