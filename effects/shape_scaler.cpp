/*
 * Runs the derived class's ApplyShape once at start and again for each size change announced while
 * the component is enabled.
 */
#include "effects/shape_scaler.h"

#include "effects/resolution_detector.h"

void ShapeScaler::on_enable() {
  ResolutionDetector::OnResolutionChangedEvent.subscribe(this, &ShapeScaler::OnResolutionChanged);
}

void ShapeScaler::on_start() { ApplyShape(); }

void ShapeScaler::on_disable() {
  ResolutionDetector::OnResolutionChangedEvent.unsubscribe(this, &ShapeScaler::OnResolutionChanged);
}

void ShapeScaler::OnResolutionChanged(wb::Vec2) { ApplyShape(); }
