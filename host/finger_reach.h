#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>

namespace wb {
class Object;
class World;
} // namespace wb

namespace wb::host {

// Whether a finger can make a touch: the rule the headless runner holds its scripts to and the
// monkey plays by, so that neither touches what a person could not.

// Nothing when the point (screen pixels) lies on the screen; otherwise where it lies, said for a
// message.
std::optional<std::string> off_screen(const World& world, Vec2 point);

// Nothing when a finger touching the screen at `point` lands on `target`: the point is on the
// screen, the target is drawn there (its layer is on and no mask clips it away), and the control
// that catches the touch is the target or lies inside it, or, when the target catches no touches
// itself (a label, a group), is one that the target lies on. Otherwise what is there instead, said
// for a message.
std::optional<std::string> unreachable_at(World& world, const Object& target, Vec2 point);

} // namespace wb::host
