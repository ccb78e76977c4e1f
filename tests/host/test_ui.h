#pragma once

#include "engine/assets/picture.h"
#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wb {
class Object;
class World;
} // namespace wb

namespace wb::host::test {

// Builds user-interface trees in code for the host's tests, on a 1136 x 640 reference canvas.
Object& make_canvas(World& world, std::string name);
// A child whose rectangle is size, centred at position from the parent's centre (canvas units).
Object& make_rect(World& world, Object& parent, std::string name, Vec2 position, Vec2 size);
Object& make_image(World& world, Object& parent, std::string name, Vec2 position, Vec2 size, Color color,
                   bool catches_touches = true);

// A w x h picture whose pixel (x, y) has the colour the function gives (0..255 RGBA each).
struct Rgba {
  std::uint8_t r, g, b, a;
};
Picture make_picture(std::string name, int w, int h, const std::function<Rgba(int x, int y)>& pixel);

} // namespace wb::host::test
