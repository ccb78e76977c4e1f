#include "app/app_classes.h"

#include "engine/core/class_registry.h"
#include "navigation/input_controller.h"

void RegisterAppClasses(wb::ClassRegistry& registry) { registry.add<InputController>("InputController"); }
