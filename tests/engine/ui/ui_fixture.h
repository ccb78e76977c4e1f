#pragma once

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wb::test {

constexpr double k_frame = 1.0 / 60.0;

// A world with an event system and one root canvas over a screen of 1136 x 640 pixels (scale 1),
// and helpers to place rectangles and to touch the screen.
class UiFixture : public ::testing::Test {
protected:
  UiFixture() {
    events.set_screen_size({1136.0f, 640.0f});
    events.install_input_hook();
    canvas_object = &world.create_object("Canvas");
    canvas = &canvas_object->add_component<Canvas>();
    scaler = &canvas_object->add_component<CanvasScaler>();
  }

  // Tests keep listeners' journals in members of their fixtures, which go before this base: the
  // scene's last notices (a focused field's end-edit on teardown) must come while they exist.
  void TearDown() override { world.clear(); }

  // A rectangle of the given size centred at (x, y) of its parent's rectangle, whose centre is (0, 0).
  Object& rect(const std::string& name, Object* parent, Vec2 size, Vec2 at = {}) {
    Object& o = world.create_object(name, parent ? parent : canvas_object);
    auto& r = o.add_component<RectTransform>();
    r.set_size_delta(size);
    r.set_anchored_position(at);
    return o;
  }
  // The same with an image that catches touches.
  Object& image(const std::string& name, Object* parent, Vec2 size, Vec2 at = {}) {
    Object& o = rect(name, parent, size, at);
    o.add_component<Image>();
    return o;
  }

  // Screen pixels of a canvas point (canvas centre at the screen's centre, y up) at scale 1.
  Vec2 screen(Vec2 canvas_point) const { return {568.0f + canvas_point.x, 320.0f - canvas_point.y}; }

  void frame() { world.tick(k_frame); }
  void press(Vec2 at, int id = 0) {
    events.queue_pointer_down(id, at);
    frame();
  }
  void move(Vec2 at, int id = 0) {
    events.queue_pointer_move(id, at);
    frame();
  }
  void release(Vec2 at, int id = 0) {
    events.queue_pointer_up(id, at);
    frame();
  }
  void tap(Vec2 at) {
    events.queue_pointer_down(0, at);
    events.queue_pointer_up(0, at);
    frame();
  }
  void tap(const Object& o) { tap(screen_center(o)); }

  World world;
  EventSystem events{world};
  Object* canvas_object = nullptr;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

inline void expect_rect_near(Rect actual, Rect expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace wb::test
