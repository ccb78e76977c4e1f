/*
 * Maps the interface onto the screen through the outermost canvas, whose scaler sets the scale for
 * every layer below. For a root, size() divides the screen by that scale and sync_transform()
 * applies it to the object, so both must use the same factor. Nested canvases take their size from
 * layout.
 */
#include "engine/ui/canvas.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_layout.h"

namespace wb {

bool Canvas::is_root() const {
  const Object* parent = object().parent();
  return !parent || !parent->get_component_in_parent<Canvas>();
}

const Canvas& Canvas::root() const {
  const Canvas* found = this;
  // There is no early exit: the last canvas found is the outermost, so layers in between are
  // passed over.
  for (const Object* o = object().parent(); o; o = o->parent())
    if (const Canvas* c = o->get_component<Canvas>()) found = c;
  return *found;
}

Vec2 Canvas::screen_size() const { return ui_layout::screen_size(object().world()); }

float Canvas::scale_factor() const {
  const Canvas& r = root();
  const CanvasScaler* scaler = r.object().get_component<CanvasScaler>();
  return scaler ? scaler->scale_factor_for(screen_size()) : 1.0f;
}

Vec2 Canvas::size() const {
  if (!is_root()) return ui_layout::local_rect(object()).size();
  float s = scale_factor();
  Vec2 screen = screen_size();
  // At scale 2, a 1920 x 1080 screen gives 960 x 540 units.
  return {screen.x / s, screen.y / s};
}

void Canvas::sync_transform() const {
  if (!is_root()) return;
  Transform& t = object().transform();
  Vec2 screen = screen_size();
  float s = scale_factor();
  // Written only when different, so that reading the layout never disturbs a steady transform.
  Vec3 scale{s, s, 1.0f};
  if (t.local_scale() != scale) t.set_local_scale(scale);
  if (t.local_rotation() != Vec3{}) t.set_local_rotation({});
  // Only x and y are centred; the object keeps its current depth.
  Vec3 at{screen.x * 0.5f, screen.y * 0.5f, t.world_position().z};
  if (t.world_position() != at) t.set_world_position(at);
}

void Canvas::bind(ClassBinder<Canvas>& c) {
  c.property("enabled", &Component::set_enabled);
  c.property("overrideSorting", &Canvas::set_override_sorting);
  c.property("sortingOrder", &Canvas::set_sorting_order);
}

} // namespace wb
