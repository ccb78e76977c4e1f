/*
 * Checks the canvas scale and the placing of rectangles by anchors, pivot, size delta and offsets.
 * Positions and sizes are set in canvas units with y up, while screen_rect gives pixels with y
 * down from the top, so expected values carry both the scale and the flip. The scaler is first
 * tested alone; the Layout tests then run on a canvas at scale 2, where a forgotten scale shows up
 * as a wrong number. Later tests change the screen, the parent or the transform and check which
 * values stay and which follow.
 */
#include "tests/engine/ui/ui_fixture.h"

#include <cmath>

namespace wb::test {
namespace {

// The match value weighs the logarithms of the two ratios, 0 taking the width and 1 the height, so
// the middle is their geometric mean. For 2272 x 640 the ratios are 2 and 1, which gives about
// 1.414 where a plain average would give 1.5.
TEST(CanvasScaler, ScaleInterpolatesWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  // 2048 x 1536: width ratio 1.80282, height ratio 2.4.
  const Case cases[] = {
      {{2048, 1536}, 0.0f, 2048.0f / 1136.0f},
      {{2048, 1536}, 1.0f, 2.4f},
      {{2048, 1536}, 0.5f, std::sqrt(2048.0f / 1136.0f * 2.4f)},
      {{2272, 640}, 0.5f, std::sqrt(2.0f)}, // twice as wide, as high: halfway in log space
      {{1136, 640}, 0.3f, 1.0f},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.set_match_width_or_height(c.match);
    EXPECT_NEAR(scaler.scale_factor_for(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " m=" << c.match;
  }
}

TEST(CanvasScaler, ReferenceResolutionIsSettableAndDegenerateSizesScaleByOne) {
  CanvasScaler scaler;
  EXPECT_EQ(scaler.reference_resolution(), (Vec2{1136.0f, 640.0f}));
  scaler.set_reference_resolution({1136.0f, 852.0f});
  scaler.set_match_width_or_height(1.0f);
  // The new reference has the same 4:3 shape as this screen, so width and height both give about
  // 1.803.
  EXPECT_NEAR(scaler.scale_factor_for({2048.0f, 1536.0f}), 1536.0f / 852.0f, 1e-4f);
  // A width of zero has no usable ratio, and the scale falls back to 1 instead of becoming zero or
  // undefined.
  EXPECT_EQ(scaler.scale_factor_for({0.0f, 640.0f}), 1.0f);
}

// The fixture's screen() assumes scale 1, so these tests state their expected places in pixels
// directly.
class Layout : public UiFixture {
protected:
  // Twice the reference size: the canvas is 1136 x 640 units at 2 pixels each.
  void SetUp() override { events.set_screen_size({2272.0f, 1280.0f}); }
};

TEST_F(Layout, RootCanvasIsTheScreenDividedByItsScale) {
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 2.0f);
  EXPECT_EQ(canvas->size(), (Vec2{1136.0f, 640.0f}));
  expect_rect_near(screen_rect(*canvas_object), {0.0f, 0.0f, 2272.0f, 1280.0f});
}

TEST_F(Layout, WorldRectanglesFollowAnchorsPivotAndOffsets) {
  struct Case {
    const char* name;
    Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
    Rect expected_screen;
  };
  // In the bottom-left case the rectangle covers 10..110 by 20..70 canvas units. Its top is 640 -
  // 70 = 570 units below the screen's top, hence y 1140 at scale 2. On a stretched axis the size
  // delta is added to the span between the anchors: 1136 - 20 = 1116 units, or 2232 pixels.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1036, 590, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 1140, 200, 100}},
      {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40, 2232, 1200}},
      {"stretched along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 80}, {100, 20, 2072, 160}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {2162, 10, 100, 100}},
      {"pivot at the top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {1136, 640, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = world.create_object(c.name, canvas_object);
    auto& r = o.add_component<RectTransform>();
    r.set_anchors(c.anchor_min, c.anchor_max);
    r.set_pivot(c.pivot);
    r.set_size_delta(c.size_delta);
    r.set_anchored_position(c.anchored);
    expect_rect_near(screen_rect(o), c.expected_screen);
    EXPECT_EQ(r.anchored_position(), c.anchored);
  }
}

TEST_F(Layout, NestedStretchUsesTheParentsRectangleAndOffsetsSetInsets) {
  Object& panel = rect("Panel", nullptr, {});
  auto& p = *panel.get_component<RectTransform>();
  p.set_anchors({0, 0}, {1, 1});
  // The offsets are the distances of the lower-left and upper-right corners from their anchors, so
  // the size becomes 1136 - 200 by 640 - 100.
  p.set_offset_min({100, 50});
  p.set_offset_max({-100, -50});
  EXPECT_EQ(p.size(), (Vec2{936.0f, 540.0f}));
  EXPECT_EQ(p.offset_min(), (Vec2{100.0f, 50.0f}));
  EXPECT_EQ(p.offset_max(), (Vec2{-100.0f, -50.0f}));

  Object& quarter = rect("Quarter", &panel, {});
  auto& q = *quarter.get_component<RectTransform>();
  // These anchors take the right half and the lower half of the panel, 468 x 270 units. The
  // panel's middle is also the middle of the canvas, so the top-left corner falls at pixel 1136,
  // 640.
  q.set_anchors({0.5f, 0.0f}, {1.0f, 0.5f});
  expect_rect_near(screen_rect(quarter), {1136, 640, 936, 540});
}

TEST_F(Layout, AScreenChangeMovesAndStretchesByTheAnchors) {
  Object& o = rect("Bar", nullptr, {-20, -40});
  auto& r = *o.get_component<RectTransform>();
  // With full stretch and a centred pivot, the size delta of -20, -40 leaves a margin of 10 units
  // at the sides and 20 at top and bottom. Those margins are 20 and 40 pixels at scale 2, and 10
  // and 20 at scale 1.
  r.set_anchors({0, 0}, {1, 1});
  Object& corner = rect("Corner", nullptr, {50, 50});
  auto& c = *corner.get_component<RectTransform>();
  c.set_anchors({1, 1}, {1, 1});
  c.set_pivot({1, 1});
  c.set_anchored_position({-5, -5});
  expect_rect_near(screen_rect(o), {20, 40, 2232, 1200});

  events.set_screen_size({1136.0f, 640.0f}); // scale 1 now
  expect_rect_near(screen_rect(o), {10, 20, 1116, 600});
  // The right edge stays 5 units from the screen's, so the left one is at 1136 - 5 - 50 = 1081.
  expect_rect_near(screen_rect(corner), {1081, 5, 50, 50});
  EXPECT_EQ(c.anchored_position(), (Vec2{-5.0f, -5.0f}));
}

TEST_F(Layout, MovingTheTransformIsANewAnchoredPosition) {
  Object& o = rect("Hand", nullptr, {40, 40}, {37, 0});
  auto& r = *o.get_component<RectTransform>();
  Vec3 world_at = o.transform().world_position();
  EXPECT_FLOAT_EQ(world_at.x, 1136.0f + 74.0f) << "37 canvas units right of the centre, at 2 pixels each";

  // What a tween of the world x position does: 20 pixels are 10 canvas units.
  o.transform().set_world_position({world_at.x + 20.0f, world_at.y, world_at.z});
  // The move in world space is read back through the canvas scale: 37 + 20 / 2 = 47.
  EXPECT_NEAR(r.anchored_position().x, 47.0f, 1e-3f);
  expect_rect_near(screen_rect(o), {1136 + 94 - 40, 600, 80, 80});

  r.set_anchored_position({37, 0}); // the rest place again
  EXPECT_FLOAT_EQ(o.transform().world_position().x, 1136.0f + 74.0f);
}

TEST_F(Layout, ReparentingKeepsTheAnchoredPositionInTheNewParent) {
  Object& left = rect("Left", nullptr, {200, 200}, {-300, 0});
  Object& right = rect("Right", nullptr, {400, 400}, {300, 0});
  Object& row = rect("Row", &left, {50, 50});
  auto& r = *row.get_component<RectTransform>();
  // Anchored at the parent's corner, the row depends on the parent's size as well as its centre,
  // so keeping the old world place or the old local position would give a different rectangle.
  r.set_anchors({0, 0}, {0, 0});
  r.set_pivot({0, 0});
  r.set_anchored_position({10, 0});
  row.set_parent(&right);
  EXPECT_EQ(r.anchored_position(), (Vec2{10.0f, 0.0f}));
  // The right panel spans 100..500 x -200..200 canvas units; the row sits at its bottom-left + 10.
  expect_rect_near(screen_rect(row), {1136 + 220, 1280 - 340, 100, 100});
}

TEST_F(Layout, AnObjectWithoutARectanglePassesItsParentsThrough) {
  Object& plain = world.create_object("Group", canvas_object);
  Object& child = rect("Child", &plain, {});
  child.get_component<RectTransform>()->set_anchors({0, 0}, {1, 1});
  // The group has no rectangle of its own, so the child's anchors refer to the canvas and it fills
  // the whole screen.
  expect_rect_near(screen_rect(child), {0, 0, 2272, 1280});
}

// The pass over the whole world at each frame hands every rectangle down from its parent; it must
// place each object exactly where the object's own rule puts it, through groups without a
// rectangle and after a parent changed its size.
TEST_F(Layout, TheWholeWorldPassPlacesEveryObjectAsItsOwnRuleWould) {
  Object& panel = rect("Panel", nullptr, {-100, -60});
  panel.get_component<RectTransform>()->set_anchors({0.1f, 0.2f}, {0.9f, 1.0f});
  Object& group = world.create_object("Group", &panel);
  Object& row = rect("Row", &group, {80, 30}, {12, -7});
  auto& r = *row.get_component<RectTransform>();
  r.set_anchors({0, 1}, {0.5f, 1});
  r.set_pivot({0, 1});
  Object& dot = rect("Dot", &row, {10, 10}, {3, 4});
  dot.get_component<RectTransform>()->set_anchors({1, 0}, {1, 0});
  std::vector<Object*> placed = {&panel, &row, &dot};

  // The panel is resized after its descendants were placed, so the frame's pass has to carry the
  // new size down through the group to the row and the dot.
  panel.get_component<RectTransform>()->set_size_delta({-300, 20});
  frame();
  for (Object* o : placed) {
    SCOPED_TRACE(o->name());
    // Read this before sync(), which places the object again by its own rule; afterwards the
    // result of the pass would be lost. The two are compared exactly, without a tolerance.
    const Vec3 by_pass = o->transform().local_position();
    o->get_component<RectTransform>()->sync();
    const Vec3 by_rule = o->transform().local_position();
    EXPECT_EQ(by_rule.x, by_pass.x);
    EXPECT_EQ(by_rule.y, by_pass.y);
  }
}

} // namespace
} // namespace wb::test
