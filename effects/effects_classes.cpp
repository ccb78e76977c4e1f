#include "effects/effects_classes.h"

#include "effects/animation_in_object.h"
#include "effects/common_animation_controller.h"
#include "effects/resolution_detector.h"

#include "engine/core/class_registry.h"

void RegisterEffectsClasses(wb::ClassRegistry& registry) {
  registry.add<CommonAnimationController>("CommonAnimationController");
  registry.add<AnimationInObject>("AnimationInObject");
  registry.add<ResolutionDetector>("ResolutionDetector");
}
