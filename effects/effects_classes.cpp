/*
 * Fills the class registry with the component classes of the effects, pairing each C++ type with
 * the text name that scene data uses for it.
 */
#include "effects/effects_classes.h"

#include "effects/animation_in_object.h"
#include "effects/canvas_auto_scalar.h"
#include "effects/common_animation_controller.h"
#include "effects/destroy_object.h"
#include "effects/enable_balloon_particle.h"
#include "effects/enable_balloon_test_particle.h"
#include "effects/object_scale.h"
#include "effects/particle_despawner.h"
#include "effects/particle_scaler.h"
#include "effects/particle_spawner.h"
#include "effects/resolution_detector.h"
#include "effects/screen_scale.h"

#include "engine/core/class_registry.h"

// Each text repeats the C++ class name, and scenes or templates using an old text no longer find a
// renamed class. ShapeScaler has no entry of its own: ObjectScale, ScreenScale and ParticleScaler
// derive from it and are registered themselves.
void RegisterEffectsClasses(wb::ClassRegistry& registry) {
  registry.add<CommonAnimationController>("CommonAnimationController");
  registry.add<AnimationInObject>("AnimationInObject");
  registry.add<ResolutionDetector>("ResolutionDetector");
  registry.add<CanvasAutoScalar>("CanvasAutoScalar");
  registry.add<ScreenScale>("ScreenScale");
  registry.add<ObjectScale>("ObjectScale");
  registry.add<ParticleScaler>("ParticleScaler");
  registry.add<ParticleSpawner>("ParticleSpawner");
  registry.add<ParticleDespawner>("ParticleDespawner");
  registry.add<DestroyObject>("DestroyObject");
  registry.add<EnableBalloonParticle>("EnableBalloonParticle");
  registry.add<EnableBalloonTestParticle>("EnableBalloonTestParticle");
}
