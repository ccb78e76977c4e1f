#include "profiles/profiles_classes.h"

#include "profiles/multi_user_controller.h"

#include "engine/core/class_registry.h"

void RegisterProfilesClasses(wb::ClassRegistry& registry) { registry.add<MultiUserController>("MultiUserController"); }
