/*
 * Picks one of two configured scales from the detector's current shape and leaves the scale alone
 * while there is no detector.
 */
#include "effects/object_scale.h"

#include "effects/resolution_detector.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

void ObjectScale::bind(wb::ClassBinder<ObjectScale>& c) {
  c.field("TallScreenScale", &ObjectScale::TallScreenScale);
  c.field("WideScreenScale", &ObjectScale::WideScreenScale);
}

void ObjectScale::UpdateResolution() {
  const ResolutionDetector* detector = ResolutionDetector::Instance();
  if (!detector) return;
  wb::log_info("ObjectScale: {}", ScreenTypeName(detector->screenType));
  // Normal counts as wide here: 1280 × 800 has aspect 1.6, which is Normal, and gets
  // WideScreenScale.
  bool tall = detector->screenType == ScreenType::Tall;
  object().transform().set_local_scale(tall ? TallScreenScale : WideScreenScale);
}
