#pragma once

#include "engine/core/math.h"
#include "engine/core/registered.h"
#include "engine/ui/screen_resize_subscription.h"

// Keeps the user interface 1136 units wide on screens narrower than the design shape 1136 × 640:
// on its canvas's scaler (beside it on the UI canvas) it sets the reference resolution to
// (1136, 1136 ÷ a), a = width ÷ height, so that the extra room goes to the height. On wider
// screens the reference resolution set in the scene stays.
//
// It fits the canvas on creation and again whenever a desktop window is resized, each time from
// the scene's reference resolution, never from its own last change.
class CanvasAutoScalar : public wb::Registered<CanvasAutoScalar> {
public:
  float screenDefaultAspect = 1.775f;

  static void bind(wb::ClassBinder<CanvasAutoScalar>&) {}

protected:
  void on_create() override;
  void on_destroy() override;

private:
  void FitCanvas(wb::Vec2 screen);

  wb::Vec2 m_sceneReference{};
  wb::ScreenResizeSubscription m_resized;
};
