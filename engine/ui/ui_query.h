#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect.h"

#include <optional>
#include <vector>

namespace wb {

class Graphic;
class Object;
class World;

// Questions about what is on the screen, in screen pixels (origin top-left, y down). Each brings
// the layout up to date first. The headless runner taps through these exactly as a finger would.

// A drawn control and, when a mask above it clips it, the screen rectangle it shows through.
struct DrawnGraphic {
  Graphic* graphic = nullptr;
  std::optional<Rect> clip;
  // It belongs to a control that is not interactable (it or one above it): drawn greyed out.
  bool disabled = false;
};

// The drawn controls of the world in drawing order, first drawn first: the layers (root canvases
// and canvases that sort themselves) by sorting order, ties in scene order; within a layer, scene
// order, a parent before its children and earlier siblings before later ones. Controls that a
// mask clips away entirely are left out.
std::vector<DrawnGraphic> ui_drawn_controls(World& world);

// The object of the topmost drawn control that catches touches at the point (inside its clip, if
// it has one), or nullptr.
Object* ui_hit_test(World& world, Vec2 screen_point);

// The smallest screen rectangle around the object's layout rectangle (with its scale and
// rotation), and that rectangle's centre.
Rect screen_rect(const Object& object);
Vec2 screen_center(const Object& object);

} // namespace wb
