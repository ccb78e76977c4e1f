#pragma once

#include "effects/shape_scaler.h"
#include "engine/core/math.h"
#include "engine/core/registered.h"

namespace wb {
class Object;
}

// Scales a particle effect and all of its parts alike, from the effect's root: on squarish screens
// by a ÷ 1.6 on all three axes (a = width ÷ height), elsewhere by wideScreenScale. Every part gets
// the root's scale as its own local scale, not multiplied through the tree, so that the sparks of
// a nested emitter are as large as those of the first.
class ParticleScaler : public wb::Registered<ParticleScaler, ShapeScaler> {
public:
  wb::Vec3 wideScreenScale{1.0f, 1.0f, 1.0f};

  void UpdateResolution();
  // Gives every descendant of transform, at any depth, this object's local scale.
  void ResolutionChange(wb::Object& transform);

  static void bind(wb::ClassBinder<ParticleScaler>& c);

protected:
  void ApplyShape() override;
};
