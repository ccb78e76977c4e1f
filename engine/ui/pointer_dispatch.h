#pragma once

#include "engine/ui/pointer_handler.h"

namespace wb {

class Object;

// How the event system finds and calls handlers (kept apart from its bookkeeping).
namespace pointer_dispatch {

// Whether an enabled component of the object takes any of the kinds.
bool takes(const Object& object, PointerKinds kinds);
// The nearest object from `from` up its parents that takes any of the kinds.
Object* nearest(Object* from, PointerKinds kinds);
// Sends one notice to every enabled component of the object that takes its kind.
void send(Object& object, PointerKind kind, const PointerEvent& event);
// Sends the loss of selection to every handler on the object, enabled or not, so that a control
// switched off meanwhile still lets go of its focus.
void send_deselect(Object& object);
// Whether a handler of drags on the object wants them without a threshold.
bool drags_at_once(const Object& object);

} // namespace pointer_dispatch
} // namespace wb
