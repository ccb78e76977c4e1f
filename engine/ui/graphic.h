#pragma once

#include "engine/core/class_binder.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// Base of the drawn controls (Image, Text): a colour with alpha, and whether the control catches
// touches. The component's enabled flag is its drawing layer: switched off, the control is neither
// drawn nor hit, while its object stays active.
class Graphic : public Component {
public:
  Color color() const { return m_color; }
  void set_color(Color c) { m_color = c; }
  float alpha() const { return m_color.a; }
  void set_alpha(float a) { m_color.a = a; }

  // Whether touches stop here (and go to the nearest handler up the parents); a control that
  // does not catch them lets them through to what lies beneath.
  bool raycast_target() const { return m_raycast_target; }
  void set_raycast_target(bool on) { m_raycast_target = on; }

  // Whether a touch at this world point lands on the control's rectangle (with the object's scale
  // and rotation); the layout is assumed up to date.
  bool contains_world_point(Vec2 world_point) const;

  static void bind(ClassBinder<Graphic>& c);

protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

private:
  Color m_color{};
  bool m_raycast_target = true;
};

} // namespace wb
