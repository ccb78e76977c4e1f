#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// What the screen-shape scalers share: each applies its scale on its first frame, listens to
// ResolutionDetector's change of screen size while it is active, and applies it again then. The
// event's size is not used: the shape is read from ResolutionDetector.
class ShapeScaler : public wb::Component {
protected:
  ShapeScaler() = default;
  ShapeScaler(const ShapeScaler&) = default;

  // Applies the scale of the current shape.
  virtual void ApplyShape() = 0;

  // The scale of a squarish screen's areas: they keep their full size at an aspect ratio of 1.6
  // and shrink with the screen's relative width below it.
  static float TallScale(float aspectRatio) { return aspectRatio / 1.6f; }

  void on_enable() override;
  void on_start() override;
  void on_disable() override;

private:
  void OnResolutionChanged(wb::Vec2 size);
};
