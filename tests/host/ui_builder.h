#pragma once

#include "engine/core/math.h"

#include <string>

namespace wb {
class Object;
class World;
} // namespace wb

namespace wb::host {

// Small helpers for building user-interface trees in code, for the host's tests.

// A child whose rectangle is size, centred at position from the parent's centre (canvas units).
Object& add_rect(World& world, Object& parent, std::string name, Vec2 position, Vec2 size);
// A child whose rectangle fills the parent's.
Object& add_stretched(World& world, Object& parent, std::string name);

} // namespace wb::host
