/*
 * Scales a screen area by the detector's shape, and changes nothing while there is no detector.
 */
#include "effects/screen_scale.h"

#include "effects/resolution_detector.h"

#include "engine/core/object.h"

void ScreenScale::bind(wb::ClassBinder<ScreenScale>& c) { c.field("wideScreenScale", &ScreenScale::wideScreenScale); }

void ScreenScale::UpdateResolution() {
  const ResolutionDetector* detector = ResolutionDetector::Instance();
  if (!detector) return;
  if (detector->screenType == ScreenType::Tall) {
    float f = TallScale(detector->AspectRatio);
    // Depth stays at 1; a 1200 × 900 screen gives 1.333 ÷ 1.6 = 0.833 for the other two axes.
    object().transform().set_local_scale({f, f, 1.0f});
  } else {
    object().transform().set_local_scale(wideScreenScale);
  }
}
