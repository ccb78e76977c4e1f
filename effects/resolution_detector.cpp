#include "effects/resolution_detector.h"

#include "engine/core/log.h"
#include "engine/ui/ui_layout.h"

namespace {
// The widest shapes that still count as squarish and as 16:10; compared as 32-bit floats, so
// that 1280 × 800 is exactly at the 16:10 bound.
constexpr float k_tallestAspect = 1.5f;
constexpr float k_normalAspect = 1.6f;
constexpr float k_checkDelay = 0.2f;

bool Measurable(wb::Vec2 size) { return size.x > 0.0f && size.y > 0.0f; }
} // namespace

void ResolutionDetector::bind(wb::ClassBinder<ResolutionDetector>& c) {
  c.method("CheckResolution", &ResolutionDetector::CheckResolution);
}

ScreenType ResolutionDetector::ShapeOf(float aspectRatio) {
  if (aspectRatio <= k_tallestAspect) return ScreenType::Tall;
  if (aspectRatio <= k_normalAspect) return ScreenType::Normal;
  return ScreenType::Wide;
}

wb::Vec2 ResolutionDetector::ScreenSize() const { return wb::ui_layout::screen_size(world()); }

void ResolutionDetector::CalculateAspectRation() {
  wb::Vec2 size = ScreenSize();
  if (!Measurable(size)) {
    wb::log_warning("ResolutionDetector: the screen measures {} x {}; its shape stays {}", size.x, size.y,
                    ScreenTypeName(screenType));
    return;
  }
  AspectRatio = size.x / size.y;
  screenType = ShapeOf(AspectRatio);
}

void ResolutionDetector::on_create() { CalculateAspectRation(); }

void ResolutionDetector::on_enable() {
  m_resized.subscribe(world(), [this](wb::Vec2 size) { OnScreenResized(size); });
}

void ResolutionDetector::on_start() {
  currentResolution = ScreenSize();
  detectedResoltion = currentResolution;
  invoke("CheckResolution", k_checkDelay, [this] { CheckResolution(); });
}

void ResolutionDetector::on_disable() { m_resized.unsubscribe(); }

void ResolutionDetector::CheckResolution() {
  detectedResoltion = ScreenSize();
  // A window shrunk to nothing is no new screen: the shape waits for a size it can be taken from.
  if (detectedResoltion == currentResolution || !Measurable(detectedResoltion)) return;
  currentResolution = detectedResoltion;
  CalculateAspectRation();
  if (OnResolutionChangedEvent.has_subscribers()) OnResolutionChangedEvent.raise(currentResolution);
}

// The notice's size is the one the event system now reports, which CheckResolution reads itself.
void ResolutionDetector::OnScreenResized(wb::Vec2) { CheckResolution(); }
