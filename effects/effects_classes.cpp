#include "effects/effects_classes.h"

#include "effects/animation_in_object.h"
#include "effects/canvas_auto_scalar.h"
#include "effects/common_animation_controller.h"
#include "effects/object_scale.h"
#include "effects/particle_scaler.h"
#include "effects/resolution_detector.h"
#include "effects/screen_scale.h"

#include "engine/core/class_registry.h"

void RegisterEffectsClasses(wb::ClassRegistry& registry) {
  registry.add<CommonAnimationController>("CommonAnimationController");
  registry.add<AnimationInObject>("AnimationInObject");
  registry.add<ResolutionDetector>("ResolutionDetector");
  registry.add<CanvasAutoScalar>("CanvasAutoScalar");
  registry.add<ScreenScale>("ScreenScale");
  registry.add<ObjectScale>("ObjectScale");
  registry.add<ParticleScaler>("ParticleScaler");
}
