/*
 * Creates a named child object, gives it a RectTransform and lays it out, either at a given size
 * or from its parent's extent.
 */
#include "tests/host/ui_builder.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace wb::host {

Object& add_rect(World& world, Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& o = world.create_object(std::move(name), &parent);
  auto& r = o.add_component<RectTransform>();
  r.set_size_delta(size);
  r.set_anchored_position(position);
  return o;
}

Object& add_stretched(World& world, Object& parent, std::string name) {
  Object& o = world.create_object(std::move(name), &parent);
  auto& r = o.add_component<RectTransform>();
  // Anchors span the parent corner to corner, so a zero size delta adds nothing to its size.
  r.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  r.set_size_delta({0.0f, 0.0f});
  return o;
}

} // namespace wb::host
