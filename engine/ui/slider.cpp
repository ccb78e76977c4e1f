/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. Changes of
 * value or range end in set(), which clamps, updates the anchors and then notifies; pointer input
 * becomes a fraction of the track and goes the same way. A press must come before its drags,
 * because it sets the grab offset they subtract.
 */
#include "engine/ui/slider.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace wb {

void Slider::set_min_value(float v) { set_range(v, m_max, true); }
void Slider::set_max_value(float v) { set_range(m_min, v, true); }
void Slider::set_min_value_without_notify(float v) { set_range(v, m_max, false); }
void Slider::set_max_value_without_notify(float v) { set_range(m_min, v, false); }

void Slider::set_range(float min, float max, bool notify) {
  m_min = min;
  m_max = max;
  set(m_value, notify);
}

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
  // std::clamp needs its bounds in order, so a reversed range is swapped: with min 10 and max 0, a
  // value of 12 becomes 10.
  float clamped = m_min <= m_max ? std::clamp(v, m_min, m_max) : std::clamp(v, m_max, m_min);
  bool changed = clamped != m_value;
  m_value = clamped;
  // Needed even when the value is unchanged, since a new range moves the handle: 5 stands at 0.5
  // in 0..10 but at 0.25 in 0..20.
  show_value();
  if (changed && notify) m_on_value_changed.invoke(m_value);
}

float Slider::normalized_value() const {
  // An empty range would divide by zero; it shows as the left end.
  if (m_max == m_min) return 0.0f;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::set_fill_rect(RectTransform* r) {
  m_fill_rect = r;
  show_value();
}

void Slider::set_handle_rect(RectTransform* r) {
  m_handle_rect = r;
  show_value();
}

void Slider::show_value() {
  float n = normalized_value();
  if (RectTransform* fill = m_fill_rect.get()) {
    fill->set_anchors({0.0f, fill->anchor_min().y}, {n, fill->anchor_max().y});
  }
  if (RectTransform* handle = m_handle_rect.get()) {
    handle->set_anchors({n, handle->anchor_min().y}, {n, handle->anchor_max().y});
  }
}

PointerKinds Slider::pointer_kinds() const {
  // Enter and exit are notices for anyone listening, so the slider takes them even when it is not
  // interactable.
  return Selectable::pointer_kinds() | PointerKind::Enter | PointerKind::Exit | PointerKind::Down |
         PointerKinds::drags();
}

const Object* Slider::track() const {
  if (const RectTransform* h = m_handle_rect.get(); h && h->object().parent()) return h->object().parent();
  if (const RectTransform* f = m_fill_rect.get(); f && f->object().parent()) return f->object().parent();
  return &object();
}

float Slider::track_local_x(Vec2 screen_position) const {
  const Object& t = *track();
  ui_layout::sync_chain(t);
  Vec2 w = ui_layout::screen_to_world(t.world(), screen_position);
  return t.transform().to_local({w.x, w.y, t.transform().world_position().z}).x;
}

float Slider::track_fraction(Vec2 screen_position) const {
  Rect r = ui_layout::local_rect(*track());
  if (r.width <= 0.0f) return normalized_value();
  // With r.x -100, width 200, the pointer at 50 and a grab offset of 10, the fraction is (50 - 10
  // + 100) / 200 = 0.7.
  return std::clamp((track_local_x(screen_position) - m_grab_offset - r.x) / r.width, 0.0f, 1.0f);
}

void Slider::on_pointer_down(const PointerEvent& e) {
  if (!can_respond()) return;
  m_grab_offset = 0.0f;
  if (const RectTransform* h = m_handle_rect.get(); h && h->object().active_in_hierarchy()) {
    // Grabbing the handle keeps the value; anywhere else on the track the value jumps there.
    auto corners = h->world_corners();
    Vec2 w = ui_layout::screen_to_world(object().world(), e.position);
    const Transform& ht = h->object().transform();
    Vec3 on_handle = ht.to_local({w.x, w.y, ht.world_position().z});
    if (h->rect().contains({on_handle.x, on_handle.y})) {
      const Object& t = *track();
      // The offset is measured from the midpoint of two handle corners, in the track's space: a
      // press at 53 on a handle centred at 50 stores 3.
      float handle_x = t.transform().to_local((corners[0] + corners[2]) * 0.5f).x;
      m_grab_offset = track_local_x(e.position) - handle_x;
      return;
    }
  }
  set_normalized_value(track_fraction(e.position));
}

void Slider::on_begin_drag(const PointerEvent& e) { m_on_begin_drag.invoke(e.position); }

void Slider::on_drag(const PointerEvent& e) {
  if (can_respond()) set_normalized_value(track_fraction(e.position));
  // The drag notice goes out even when the slider cannot respond; only the value change is
  // withheld.
  m_on_drag.invoke(e.position);
}

void Slider::bind(ClassBinder<Slider>& c) {
  // These setters clamp against the range as it then stands: with the default 0..1, a value of 5
  // applied before a maximum of 10 ends as 1.
  c.property("minValue", &Slider::set_min_value_without_notify);
  c.property("maxValue", &Slider::set_max_value_without_notify);
  c.property("value", &Slider::set_value_without_notify);
  c.field("fillRect", &Slider::m_fill_rect);
  c.field("handleRect", &Slider::m_handle_rect);
  c.notice("onValueChanged", &Slider::m_on_value_changed);
  c.notice("onPointerEnter", &Slider::m_on_pointer_enter);
  c.notice("onPointerExit", &Slider::m_on_pointer_exit);
  c.notice("onBeginDrag", &Slider::m_on_begin_drag);
  c.notice("onDrag", &Slider::m_on_drag);
  c.notice("onEndDrag", &Slider::m_on_end_drag);
}

} // namespace wb
