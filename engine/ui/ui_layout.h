#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace wb {

class Canvas;
class Object;
class World;

// Layout rules shared by the rectangles, the canvases, hit testing and drawing.
//
// Spaces: layout and world space are in canvas units with y up; a root canvas maps its units onto
// the screen, so world space is screen pixels with the origin at the bottom-left. Screen space is
// the host's: pixels with the origin at the top-left and y down.
namespace ui_layout {

// The screen size in pixels, as the host set it on the world's event system (the reference screen without one).
Vec2 screen_size(const World& world);
Vec2 screen_to_world(const World& world, Vec2 screen);
Vec2 world_to_screen(const World& world, Vec2 world_point);

// The canvas on o or its nearest ancestor whose own parents hold no canvas; nullptr outside one.
Canvas* root_canvas_of(const Object& o);

// The layout rectangle of o in o's own space. An object without a rectangle passes its parent's
// rectangle through; outside any canvas the rectangle is empty.
Rect local_rect(const Object& o);

// Brings the transforms of o and its ancestors in line with their layout, top down.
void sync_chain(const Object& o);
// The same for one object, assuming its ancestors are in line.
void sync_node(const Object& o);
// The same for every active object of the world (at the start of each frame's input, and when the
// screen changes), so that code reading transforms sees the layout of the last changes.
void sync_world(World& world);

} // namespace ui_layout
} // namespace wb
