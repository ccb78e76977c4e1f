#include "parents/parents_classes.h"

#include "parents/native_share_controller.h"

#include "engine/core/class_registry.h"

void RegisterParentsClasses(wb::ClassRegistry& registry) {
  registry.add<NativeShareController>("NativeShareController");
}
