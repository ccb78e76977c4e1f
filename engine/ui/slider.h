#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace wb {

// A value between a minimum and a maximum, set by dragging a handle along a track from left to
// right. The handle's and the fill's rectangles follow the value through their anchors; the track
// is the handle's parent rectangle (the fill's without a handle, the slider's own without either).
// Pressing the track away from the handle moves the value there; pressing the handle keeps the
// value and drags it from where it was grabbed.
//
// Every value change, from a drag or from code, gives the value-changed notice when the value
// actually changes, after clamping. The pointer notices carry the pointer's screen position.
class Slider : public Registered<Slider, Selectable> {
public:
  Slider() = default;

  float min_value() const { return m_min; }
  float max_value() const { return m_max; }
  void set_min_value(float v);
  void set_max_value(float v);
  float value() const { return m_value; }
  void set_value(float v);
  void set_value_without_notify(float v);
  // Range changes clamp the value; these give no notice of it (templates set them so).
  void set_min_value_without_notify(float v);
  void set_max_value_without_notify(float v);
  // The value as a fraction of the range, 0..1.
  float normalized_value() const;
  void set_normalized_value(float n) { set_value(lerp(m_min, m_max, n)); }

  RectTransform* fill_rect() const { return m_fill_rect.get(); }
  RectTransform* handle_rect() const { return m_handle_rect.get(); }
  void set_fill_rect(RectTransform* r);
  void set_handle_rect(RectTransform* r);

  Notice<float>& on_value_changed() { return m_on_value_changed; }
  Notice<Vec2>& on_pointer_enter_notice() { return m_on_pointer_enter; }
  Notice<Vec2>& on_pointer_exit_notice() { return m_on_pointer_exit; }
  Notice<Vec2>& on_begin_drag_notice() { return m_on_begin_drag; }
  Notice<Vec2>& on_drag_notice() { return m_on_drag; }
  Notice<Vec2>& on_end_drag_notice() { return m_on_end_drag; }

  PointerKinds pointer_kinds() const override;
  // The handle follows the finger from the first movement on.
  bool uses_drag_threshold() const override { return false; }
  void on_pointer_enter(const PointerEvent& e) override { m_on_pointer_enter.invoke(e.position); }
  void on_pointer_exit(const PointerEvent& e) override { m_on_pointer_exit.invoke(e.position); }
  void on_pointer_down(const PointerEvent& e) override;
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override { m_on_end_drag.invoke(e.position); }

  static void bind(ClassBinder<Slider>& c);

protected:
  void on_create() override { show_value(); }

private:
  void set(float v, bool notify);
  void set_range(float min, float max, bool notify);
  void show_value();
  const Object* track() const;
  // The pointer's place along the track, 0..1, less the grab offset.
  float track_fraction(Vec2 screen_position) const;
  float track_local_x(Vec2 screen_position) const;

  float m_min = 0.0f;
  float m_max = 1.0f;
  float m_value = 0.0f;
  Ref<RectTransform> m_fill_rect;
  Ref<RectTransform> m_handle_rect;
  // Where on the handle the pointer grabbed it, along the track, in the track's units.
  float m_grab_offset = 0.0f;
  Notice<float> m_on_value_changed;
  Notice<Vec2> m_on_pointer_enter;
  Notice<Vec2> m_on_pointer_exit;
  Notice<Vec2> m_on_begin_drag;
  Notice<Vec2> m_on_drag;
  Notice<Vec2> m_on_end_drag;
};

} // namespace wb
