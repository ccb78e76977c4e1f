/*
 * Sets the canvas scaler's reference resolution from the screen's aspect ratio, once on creation
 * and again on each resize that the subscription reports, until on_destroy ends it.
 */
#include "effects/canvas_auto_scalar.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/reference_screen.h"
#include "engine/ui/ui_layout.h"

namespace {
constexpr float k_referenceWidth = wb::k_reference_screen.x;
} // namespace

void CanvasAutoScalar::on_create() {
  const wb::CanvasScaler* scaler = object().get_component<wb::CanvasScaler>();
  if (!scaler) {
    wb::log_warning("CanvasAutoScalar: no canvas scaler beside it on '{}'", object().path());
    return;
  }
  // Saved before the first fit, because FitCanvas overwrites the scaler's value and needs this one
  // again for wide screens.
  m_sceneReference = scaler->reference_resolution();
  FitCanvas(wb::ui_layout::screen_size(world()));
  m_resized.subscribe(world(), [this](wb::Vec2 screen) { FitCanvas(screen); });
}

void CanvasAutoScalar::on_destroy() { m_resized.unsubscribe(); }

void CanvasAutoScalar::FitCanvas(wb::Vec2 screen) {
  wb::CanvasScaler* scaler = object().get_component<wb::CanvasScaler>();
  // A screen without height has no shape to fit; the canvas keeps its reference until it has one.
  if (!scaler || screen.x <= 0.0f || screen.y <= 0.0f) return;
  float a = screen.x / screen.y;
  // A 1024 × 768 screen has a = 1.333, so the reference becomes 1136 × 852.
  if (a <= screenDefaultAspect)
    scaler->set_reference_resolution({k_referenceWidth, k_referenceWidth / a});
  else
    scaler->set_reference_resolution(m_sceneReference);
}
