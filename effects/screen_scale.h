#pragma once

#include "effects/shape_scaler.h"
#include "engine/core/math.h"
#include "engine/core/registered.h"

// Shrinks a whole screen area on squarish screens: there it takes the scale a ÷ 1.6 in width and
// height (a = width ÷ height), elsewhere wideScreenScale.
class ScreenScale : public wb::Registered<ScreenScale, ShapeScaler> {
public:
  wb::Vec3 wideScreenScale{1.0f, 1.0f, 1.0f};

  void UpdateResolution();

  static void bind(wb::ClassBinder<ScreenScale>& c);

protected:
  void ApplyShape() override { UpdateResolution(); }
};
