#pragma once

#include "engine/core/class_value.h"
#include "engine/core/ref.h"

namespace wb {

class Component;
class CloneMap;
struct MethodInfo;

// What a persistent binding hands to its operation.
enum class BindingArgument {
  None,     // the operation takes no argument
  Value,    // the notice's own value (a toggle's state, a slider's value, ...)
  Constant, // a fixed value; a template's "self" is the control's own object as a constant
};

// A notice's binding that belongs to the component, as a template makes it: an operation of a
// component called by name. It is copied with its component and re-pointed inside a clone.
struct NoticeBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  BindingArgument argument = BindingArgument::None;
  ClassValue constant;

  // Calls the operation unless its target is gone.
  void call(const ClassValue& notice_value) const;
  void remap(const CloneMap& map);
};

} // namespace wb
