#include "engine/ui/ui_query.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <array>

namespace wb {

namespace {

// The corners of the object's layout rectangle on the screen, its layout taken as it stands.
std::array<Vec2, 4> corners_as_laid_out(const Object& object) {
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

Rect bounds_of(const std::array<Vec2, 4>& corners) {
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct Layer {
  int order = 0;
  std::vector<DrawnGraphic> graphics;
};

// Where the walk stands: the layer that collects, whether it is inside a canvas, and the clip of
// the masks above.
struct Walk {
  size_t layer = 0;
  bool in_canvas = false;
  std::optional<Rect> clip;
  bool disabled = false;
};

std::optional<Rect> clipped_by(const Object& o, const std::optional<Rect>& clip) {
  const RectMask* mask = o.get_component<RectMask>();
  if (!mask || !mask->enabled()) return clip;
  Rect own = bounds_of(corners_as_laid_out(o));
  return clip ? clip->intersection(own) : own;
}

// Walks the scene in drawing order, laying out each object after its parent.
void collect(const Object& o, std::vector<Layer>& layers, Walk walk) {
  if (o.is_destroyed() || !o.active_self()) return;
  ui_layout::sync_node(o);
  if (const Canvas* canvas = o.get_component<Canvas>()) {
    if (!canvas->enabled()) return; // the layer is off: nothing below it draws or catches touches
    if (!walk.in_canvas || canvas->override_sorting()) {
      layers.push_back({canvas->sorting_order(), {}});
      walk.layer = layers.size() - 1;
    }
    walk.in_canvas = true;
  }
  if (walk.in_canvas) {
    walk.clip = clipped_by(o, walk.clip);
    if (const Selectable* control = o.get_component<Selectable>(); control && !control->interactable())
      walk.disabled = true;
    auto graphics = o.get_components<Graphic>();
    // A control wholly outside its clip is skipped, but its children may still reach inside.
    bool shows = !graphics.empty() && (!walk.clip || walk.clip->overlaps(bounds_of(corners_as_laid_out(o))));
    for (Graphic* g : graphics)
      if (g->enabled() && shows) layers[walk.layer].graphics.push_back({g, walk.clip, walk.disabled});
  }
  for (size_t i = 0; i < o.child_count(); ++i) collect(*o.child(i), layers, walk);
}

} // namespace

std::vector<DrawnGraphic> ui_drawn_controls(World& world) {
  std::vector<Layer> layers;
  const Object& root = world.root();
  for (size_t i = 0; i < root.child_count(); ++i) collect(*root.child(i), layers, {});
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  std::vector<DrawnGraphic> out;
  for (auto& l : layers) out.insert(out.end(), l.graphics.begin(), l.graphics.end());
  return out;
}

Object* ui_hit_test(World& world, Vec2 screen_point) {
  std::vector<DrawnGraphic> drawn = ui_drawn_controls(world);
  Vec2 at = ui_layout::screen_to_world(world, screen_point);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (it->clip && !it->clip->contains(screen_point)) continue;
    if (it->graphic->raycast_target() && it->graphic->contains_world_point(at)) return &it->graphic->object();
  }
  return nullptr;
}

Rect screen_rect(const Object& object) {
  ui_layout::sync_chain(object);
  return bounds_of(corners_as_laid_out(object));
}

Vec2 screen_center(const Object& object) {
  ui_layout::sync_chain(object);
  auto corners = corners_as_laid_out(object);
  return (corners[0] + corners[2]) * 0.5f;
}

} // namespace wb
