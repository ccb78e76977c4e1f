#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect.h"

#include <vector>

namespace wb {

class Graphic;
class Object;
class World;

// Questions about what is on the screen, in screen pixels (origin top-left, y down). Each brings
// the layout up to date first. The headless runner taps through these exactly as a finger would.

// The drawn controls of the world in drawing order, first drawn first: the layers (root canvases
// and canvases that sort themselves) by sorting order, ties in scene order; within a layer, scene
// order, a parent before its children and earlier siblings before later ones.
std::vector<Graphic*> ui_drawn_graphics(World& world);

// The object of the topmost drawn control that catches touches at the point, or nullptr.
Object* ui_hit_test(World& world, Vec2 screen_point);

// The smallest screen rectangle around the object's layout rectangle (with its scale and
// rotation), and that rectangle's centre.
Rect screen_rect(const Object& object);
Vec2 screen_center(const Object& object);

} // namespace wb
