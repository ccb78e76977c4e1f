#include "app/app_classes.h"

#include "effects/animation_in_object.h"
#include "effects/common_animation_controller.h"
#include "engine/core/class_registry.h"
#include "navigation/input_controller.h"

void RegisterAppClasses(wb::ClassRegistry& registry) {
  registry.add<InputController>("InputController");
  registry.add<CommonAnimationController>("CommonAnimationController");
  registry.add<AnimationInObject>("AnimationInObject");
}
