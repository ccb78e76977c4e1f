/*
 * Works out layout rectangles, brings transforms in line with them, and converts between screen
 * and world points. A root canvas takes its rectangle from its size, a RectTransform from its size
 * and pivot, and other objects borrow their parent's. Syncing runs from ancestors to descendants,
 * since each step relies on the parent being in line.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_screen.h"

#include <vector>

namespace wb::ui_layout {

Vec2 screen_size(const World& world) {
  const EventSystem* events = EventSystem::of(world);
  return events ? events->screen_size() : k_reference_screen;
}

// Only y is flipped: on a screen 640 high, 100 becomes 540, and the same flip turns it back.
Vec2 screen_to_world(const World& world, Vec2 screen) { return {screen.x, screen_size(world).y - screen.y}; }

Vec2 world_to_screen(const World& world, Vec2 world_point) {
  return {world_point.x, screen_size(world).y - world_point.y};
}

Canvas* root_canvas_of(const Object& o) {
  // Each canvas found higher up replaces the last, so the outermost one wins.
  Canvas* found = nullptr;
  for (const Object* p = &o; p; p = p->parent())
    if (Canvas* c = p->get_component<Canvas>()) found = c;
  return found;
}

Rect local_rect(const Object& o) {
  if (const Canvas* c = o.get_component<Canvas>(); c && c->is_root()) {
    Vec2 size = c->size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
  if (const RectTransform* rt = o.get_component<RectTransform>()) {
    Vec2 size = rt->size();
    Vec2 pivot = rt->pivot();
    // The pivot is the origin: with a width of 200, a pivot of 0.5 puts the left edge at -100.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  if (const Object* parent = o.parent()) return local_rect(*parent);
  return {};
}

void sync_node(const Object& o) {
  if (const Canvas* c = o.get_component<Canvas>(); c && c->is_root()) return c->sync_transform();
  if (const RectTransform* rt = o.get_component<RectTransform>()) rt->sync();
}

namespace {
// Top down, each rectangle worked out from its parent's as local_rect would, so that a pass over the
// tree costs one step a node: asking local_rect anew for each node walks up to the canvas each time.
void sync_subtree(const Object& o, const Rect& parent) {
  // Stopping here skips the whole subtree, whose transforms stay as they were.
  if (o.is_destroyed() || !o.active_self()) return;
  Rect own = parent;
  if (const Canvas* c = o.get_component<Canvas>(); c && c->is_root()) {
    c->sync_transform();
    own = local_rect(o);
  } else if (const RectTransform* rt = o.get_component<RectTransform>()) {
    rt->sync_in(parent);
    own = rt->rect_in(parent.size());
  }
  for (size_t i = 0; i < o.child_count(); ++i) sync_subtree(*o.child(i), own);
}
} // namespace

void sync_world(World& world) { sync_subtree(world.root(), local_rect(world.root())); }

void sync_chain(const Object& o) {
  // Collected leaf first, then synced in reverse, because sync_node() expects the ancestors to be
  // done.
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent()) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) sync_node(**it);
}

} // namespace wb::ui_layout
