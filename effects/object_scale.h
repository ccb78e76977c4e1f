#pragma once

#include "effects/shape_scaler.h"
#include "engine/core/math.h"
#include "engine/core/registered.h"

// Gives its object one of two scales, chosen per object: TallScreenScale on squarish screens,
// WideScreenScale on all others.
class ObjectScale : public wb::Registered<ObjectScale, ShapeScaler> {
public:
  wb::Vec3 TallScreenScale{1.0f, 1.0f, 1.0f};
  wb::Vec3 WideScreenScale{1.0f, 1.0f, 1.0f};

  // Also writes the shape's name to the debug log.
  void UpdateResolution();

  static void bind(wb::ClassBinder<ObjectScale>& c);

protected:
  void ApplyShape() override { UpdateResolution(); }
};
