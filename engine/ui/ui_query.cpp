#include "engine/ui/ui_query.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <array>

namespace wb {

namespace {

struct Layer {
  int order = 0;
  std::vector<Graphic*> graphics;
};

// Walks the scene in drawing order, laying out each object after its parent.
void collect(const Object& o, std::vector<Layer>& layers, size_t layer, bool in_canvas) {
  if (o.is_destroyed() || !o.active_self()) return;
  ui_layout::sync_node(o);
  if (const Canvas* canvas = o.get_component<Canvas>()) {
    if (!canvas->enabled()) return; // the layer is off: nothing below it draws or catches touches
    if (!in_canvas || canvas->override_sorting()) {
      layers.push_back({canvas->sorting_order(), {}});
      layer = layers.size() - 1;
    }
    in_canvas = true;
  }
  if (in_canvas)
    for (Graphic* g : o.get_components<Graphic>())
      if (g->enabled()) layers[layer].graphics.push_back(g);
  for (size_t i = 0; i < o.child_count(); ++i) collect(*o.child(i), layers, layer, in_canvas);
}

} // namespace

std::vector<Graphic*> ui_drawn_graphics(World& world) {
  std::vector<Layer> layers;
  const Object& root = world.root();
  for (size_t i = 0; i < root.child_count(); ++i) collect(*root.child(i), layers, 0, false);
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  std::vector<Graphic*> out;
  for (auto& l : layers) out.insert(out.end(), l.graphics.begin(), l.graphics.end());
  return out;
}

Object* ui_hit_test(World& world, Vec2 screen_point) {
  std::vector<Graphic*> drawn = ui_drawn_graphics(world);
  Vec2 at = ui_layout::screen_to_world(world, screen_point);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if ((*it)->raycast_target() && (*it)->contains_world_point(at)) return &(*it)->object();
  return nullptr;
}

namespace {
std::array<Vec2, 4> screen_corners(const Object& object) {
  ui_layout::sync_chain(object);
  Rect r = ui_layout::local_rect(object);
  const Transform& t = object.transform();
  std::array<Vec2, 4> out;
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (size_t i = 0; i < 4; ++i) {
    Vec3 w = t.to_world({local[i].x, local[i].y, 0.0f});
    out[i] = ui_layout::world_to_screen(object.world(), {w.x, w.y});
  }
  return out;
}
} // namespace

Rect screen_rect(const Object& object) {
  auto corners = screen_corners(object);
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 screen_center(const Object& object) {
  auto corners = screen_corners(object);
  return (corners[0] + corners[2]) * 0.5f;
}

} // namespace wb
