/*
 * Sets the root's scale from the screen shape, then copies it down the whole tree.
 */
#include "effects/particle_scaler.h"

#include "effects/resolution_detector.h"

#include "engine/core/object.h"

void ParticleScaler::bind(wb::ClassBinder<ParticleScaler>& c) {
  c.field("wideScreenScale", &ParticleScaler::wideScreenScale);
}

void ParticleScaler::UpdateResolution() {
  const ResolutionDetector* detector = ResolutionDetector::Instance();
  if (!detector) return;
  if (detector->screenType == ScreenType::Tall) {
    // A 1024 × 768 screen has aspect 1.333, which gives 1.333 ÷ 1.6 = 0.833.
    float f = TallScale(detector->AspectRatio);
    object().transform().set_local_scale({f, f, f});
  } else {
    object().transform().set_local_scale(wideScreenScale);
  }
}

void ParticleScaler::ResolutionChange(wb::Object& transform) {
  // Read from this object, not from transform, so the recursion hands the same scale to every
  // depth.
  wb::Vec3 scale = object().transform().local_scale();
  for (size_t i = 0; i < transform.child_count(); ++i) {
    wb::Object& child = *transform.child(i);
    child.transform().set_local_scale(scale);
    if (child.child_count() > 0) ResolutionChange(child);
  }
}

void ParticleScaler::ApplyShape() {
  // The root must be scaled first, because ResolutionChange copies whatever scale it has now.
  UpdateResolution();
  ResolutionChange(object());
}
