/*
 * Walks an object's components by index, finds those that are also pointer handlers, and calls the
 * virtual method that matches a notice. The queries and send() share one filter: the component
 * must be live, active and enabled, and must declare a wanted kind. Loss of selection has its own
 * path with a looser filter. No state is kept between calls, so each answer reflects the
 * components as they stand at that moment.
 */
#include "engine/ui/pointer_dispatch.h"

#include "engine/core/component.h"
#include "engine/core/frame_step.h"
#include "engine/core/object.h"

namespace wb::pointer_dispatch {

namespace {
// Component and PointerHandler are separate bases, so the dynamic_cast crosses between them and
// gives nullptr for a component that handles no pointers.
PointerHandler* live_handler(const Object& object, size_t index) {
  Component* c = object.component(index);
  if (!c || c->is_destroyed()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

PointerHandler* enabled_handler(const Object& object, size_t index, PointerKinds kinds) {
  PointerHandler* h = live_handler(object, index);
  // The handler test comes first: a non-null handler proves that the component at this index
  // exists before it is dereferenced.
  if (!h || !object.component(index)->is_active_and_enabled()) return nullptr;
  // One shared kind is enough: asked for drags(), a handler that declares only Drag matches.
  return h->pointer_kinds().has_any(kinds) ? h : nullptr;
}

void call(PointerHandler& h, PointerKind kind, const PointerEvent& e) {
  switch (kind) {
  case PointerKind::Enter: return h.on_pointer_enter(e);
  case PointerKind::Exit: return h.on_pointer_exit(e);
  case PointerKind::Down: return h.on_pointer_down(e);
  case PointerKind::Up: return h.on_pointer_up(e);
  case PointerKind::Click: return h.on_pointer_click(e);
  case PointerKind::BeginDrag: return h.on_begin_drag(e);
  case PointerKind::Drag: return h.on_drag(e);
  case PointerKind::EndDrag: return h.on_end_drag(e);
  case PointerKind::Select: return h.on_select();
  case PointerKind::Scroll: return h.on_scroll(e);
  }
}

std::string_view step_name(PointerKind kind) {
  switch (kind) {
  case PointerKind::Enter: return "on_pointer_enter";
  case PointerKind::Exit: return "on_pointer_exit";
  case PointerKind::Down: return "on_pointer_down";
  case PointerKind::Up: return "on_pointer_up";
  case PointerKind::Click: return "on_pointer_click";
  case PointerKind::BeginDrag: return "on_begin_drag";
  case PointerKind::Drag: return "on_drag";
  case PointerKind::EndDrag: return "on_end_drag";
  case PointerKind::Select: return "on_select";
  case PointerKind::Scroll: return "on_scroll";
  }
  // Reached only by a value that is none of the enumerators.
  return "pointer handler";
}
} // namespace

bool takes(const Object& object, PointerKinds kinds) {
  for (size_t i = 0; i < object.component_count(); ++i)
    if (enabled_handler(object, i, kinds)) return true;
  return false;
}

Object* nearest(Object* from, PointerKinds kinds) {
  // The search starts at `from` itself, and a null `from` gives nullptr. A destroyed object is
  // passed over, but its parents are still tried.
  for (Object* o = from; o; o = o->parent())
    if (!o->is_destroyed() && takes(*o, kinds)) return o;
  return nullptr;
}

void send(Object& object, PointerKind kind, const PointerEvent& event) {
  // By index, checking again each time: a handler may add or remove components as it runs. One
  // handler that throws is logged and the others still get the notice.
  for (size_t i = 0; i < object.component_count(); ++i)
    if (PointerHandler* h = enabled_handler(object, i, kind))
      run_frame_step({object.component(i), step_name(kind)}, [&] { call(*h, kind, event); });
}

// Declared kinds are not consulted here, so on_deselect also reaches a handler that does not list
// Select.
void send_deselect(Object& object) {
  for (size_t i = 0; i < object.component_count(); ++i)
    if (PointerHandler* h = live_handler(object, i))
      run_frame_step({object.component(i), "on_deselect"}, [h] { h->on_deselect(); });
}

// A single enabled drag handler that declines the threshold decides for the whole object, even if
// others beside it want one.
bool drags_at_once(const Object& object) {
  for (size_t i = 0; i < object.component_count(); ++i)
    if (PointerHandler* h = enabled_handler(object, i, PointerKinds::drags()); h && !h->uses_drag_threshold())
      return true;
  return false;
}

} // namespace wb::pointer_dispatch
