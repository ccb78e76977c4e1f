/*
 * Answers whether a finger put down at a screen point would land on a given object, and if not,
 * why. unreachable_at runs its tests in turn, first the screen's edges, then layers and masks,
 * then the hit test, and the first one that objects supplies the message. An empty optional means
 * that the touch gets there.
 */
#include "host/finger_reach.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_query.h"

#include <cstdio>

namespace wb::host {

namespace {

std::string point_text(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// An object counts as within itself; a null start gives false.
bool is_within(const Object* o, const Object& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

bool catches_touches(const Object& o) {
  for (const Graphic* g : o.get_components<Graphic>())
    if (g->enabled() && g->raycast_target()) return true;
  return false;
}

// Why the target is not drawn at the point: a layer switched off or a mask clipping it away.
std::optional<std::string> hidden_at(const Object& target, Vec2 point) {
  // The walk starts at the target itself, so its own canvas or mask counts too, and the nearest
  // obstacle is the one reported.
  for (const Object* o = &target; o; o = o->parent()) {
    if (const Canvas* c = o->get_component<Canvas>(); c && !c->enabled())
      return format("'{}' is not drawn: the layer of '{}' is off", target.path(), o->path());
    if (const RectMask* m = o->get_component<RectMask>(); m && m->enabled() && !screen_rect(*o).contains(point))
      return format("'{}' is clipped away at {} by the mask of '{}'", target.path(), point_text(point), o->path());
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> off_screen(const World& world, Vec2 point) {
  const Vec2 size = ui_layout::screen_size(world);
  // The right and bottom edges are outside: on a screen 800 wide, x = 799.9 passes and x = 800
  // does not.
  if (point.x >= 0.0f && point.y >= 0.0f && point.x < size.x && point.y < size.y) return std::nullopt;
  return format("{} lies outside the {}x{} screen", point_text(point), static_cast<int>(size.x),
                static_cast<int>(size.y));
}

std::optional<std::string> unreachable_at(World& world, const Object& target, Vec2 point) {
  if (auto outside = off_screen(world, point)) return outside;
  if (auto hidden = hidden_at(target, point)) return hidden;
  const Object* hit = ui_hit_test(world, point);
  if (!hit) return format("nothing that catches touches is at {}", point_text(point));
  // A hit on a descendant counts, such as a picture inside a button.
  if (is_within(hit, target)) return std::nullopt;
  // A label that catches nothing passes when the button around it is hit. A target that does catch
  // touches gets no such allowance: a hit on its parent means the touch missed it.
  if (!catches_touches(target) && is_within(&target, *hit)) return std::nullopt;
  return format("'{}' is on top at {}", hit->path(), point_text(point));
}

} // namespace wb::host
