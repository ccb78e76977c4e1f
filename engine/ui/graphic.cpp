#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

namespace wb {

bool Graphic::contains_world_point(Vec2 world_point) const {
  const Transform& t = object().transform();
  // A control scaled to nothing (a pop-in animation's first frame) covers nothing; mapping the point
  // back through a zero scale would land it on the pivot instead.
  Vec3 scale = t.world_scale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  Vec3 local = t.to_local({world_point.x, world_point.y, t.world_position().z});
  return ui_layout::local_rect(object()).contains({local.x, local.y});
}

void Graphic::bind(ClassBinder<Graphic>& c) {
  c.property("enabled", &Component::set_enabled);
  c.field("color", &Graphic::m_color);
  // After a colour, so that "color" then "alpha" keeps the colour and replaces its alpha.
  c.property("alpha", &Graphic::set_alpha);
  c.field("raycastTarget", &Graphic::m_raycast_target);
}

} // namespace wb
