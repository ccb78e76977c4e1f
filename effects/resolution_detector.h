#pragma once

#include "app/singleton.h"
#include "effects/screen_type.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/registered.h"
#include "engine/ui/screen_resize_subscription.h"

// The screen-shape controller: it measures the screen's aspect ratio at creation, sorts it into a
// ScreenType, looks once more 0.2 seconds after its first frame (a phone may still be settling its
// screen at start) and announces a changed size with OnResolutionChangedEvent. Scalers read
// AspectRatio and screenType through Instance.
//
// It has a creation step of its own, so the base step does not run: its object keeps its scene
// name and it is recorded when first asked for. A desktop window that is resized reaches it as
// the engine's resized-screen notice, and it then measures again as at the one check.
class ResolutionDetector : public wb::Registered<ResolutionDetector, Singleton<ResolutionDetector>> {
public:
  // Raised with the new (width, height) in pixels when the screen size has changed.
  static inline wb::Event<wb::Vec2> OnResolutionChangedEvent;
  // The size the current shape was computed from, and the size measured last.
  wb::Vec2 currentResolution{};
  wb::Vec2 detectedResoltion{};
  float AspectRatio = 1.5f;
  ScreenType screenType = ScreenType::Tall;

  // Reads the screen, stores width ÷ height and sorts it. A screen without height or width leaves
  // the shape as it was, rather than dividing by zero into a nonsense shape.
  void CalculateAspectRation();
  // Measures the screen again; a changed size is recomputed and announced.
  void CheckResolution();

  // The shape of a screen of this aspect ratio.
  static ScreenType ShapeOf(float aspectRatio);

  static void bind(wb::ClassBinder<ResolutionDetector>& c);

protected:
  void on_create() override;
  void on_enable() override;
  void on_start() override;
  void on_disable() override;

private:
  wb::Vec2 ScreenSize() const;
  void OnScreenResized(wb::Vec2 size);

  wb::ScreenResizeSubscription m_resized;
};
