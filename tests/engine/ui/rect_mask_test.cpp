#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/draw_list.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

#include <optional>

namespace wb::test {
namespace {

// A 200 x 100 viewport at the canvas centre, whose mask clips its children to screen pixels
// x 468..668, y 270..370.
class RectMaskTest : public UiFixture {
protected:
  RectMaskTest() : viewport(rect("Viewport", nullptr, {200, 100})), mask(viewport.add_component<RectMask>()) {}

  std::optional<DrawCommand> command_of(const Object& o) {
    for (const DrawCommand& c : DrawList::build(world))
      if (c.rect == screen_rect(o)) return c;
    return std::nullopt;
  }

  Object& viewport;
  RectMask& mask;
  const Rect k_clip{468, 270, 200, 100};
};

TEST_F(RectMaskTest, ChildrenAreDrawnAndHitOnlyInsideTheMask) {
  struct Case {
    const char* what;
    Vec2 at;                    // the 80 x 40 child's centre in the viewport
    bool drawn;                 // whether it has a draw command, then clipped to the viewport
    std::optional<Vec2> shown;  // a point of the child inside the viewport: it is hit there
    std::optional<Vec2> hidden; // a point of the child outside the viewport: nothing is hit there
  };
  const Case cases[] = {
      {"wholly inside", {0, 0}, true, Vec2{0, 0}, std::nullopt},
      {"partly inside, across the right edge", {90, 0}, true, Vec2{80, 0}, Vec2{120, 0}},
      {"partly inside, across the top edge", {0, 60}, true, Vec2{0, 45}, Vec2{0, 70}},
      {"wholly outside, the next page", {727, 0}, false, std::nullopt, Vec2{727, 0}},
      {"touching the edge from outside", {140, 0}, false, std::nullopt, Vec2{150, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& child = image("Child", &viewport, {80, 40}, c.at);
    std::optional<DrawCommand> drawn = command_of(child);
    ASSERT_EQ(drawn.has_value(), c.drawn);
    if (drawn) {
      ASSERT_TRUE(drawn->clip.has_value());
      expect_rect_near(*drawn->clip, k_clip);
    }
    if (c.shown) {
      EXPECT_EQ(ui_hit_test(world, screen(*c.shown)), &child);
    }
    if (c.hidden) {
      EXPECT_EQ(ui_hit_test(world, screen(*c.hidden)), nullptr);
    }
    world.destroy(child);
    frame();
  }
}

TEST_F(RectMaskTest, AControlOutsideStillLetsItsChildrenInside) {
  Object& outside = image("Strip", &viewport, {80, 40}, {300, 0});
  Object& reaching_in = image("Page", &outside, {80, 40}, {-300, 0});
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].rect, screen_rect(reaching_in));
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &reaching_in);
}

TEST_F(RectMaskTest, MasksInsideMasksClipToTheirOverlap) {
  Object& inner = rect("Inner", &viewport, {100, 200}, {80, 0});
  inner.add_component<RectMask>();
  Object& child = image("Child", &inner, {100, 200});
  auto drawn = command_of(child);
  ASSERT_TRUE(drawn.has_value());
  ASSERT_TRUE(drawn->clip.has_value());
  // The inner mask spans x 598..698 and y 220..420; the viewport cuts it at x 668, y 270..370.
  expect_rect_near(*drawn->clip, {598, 270, 70, 100});
  EXPECT_EQ(ui_hit_test(world, screen({60, 0})), &child);
  EXPECT_EQ(ui_hit_test(world, screen({110, 0})), nullptr);
}

TEST_F(RectMaskTest, ASwitchedOffMaskClipsNothing) {
  Object& child = image("Child", &viewport, {80, 40}, {727, 0});
  Object& label = rect("Label", &viewport, {80, 40}, {90, 0});
  label.add_component<Text>().set_text("Hi");
  mask.set_enabled(false);
  auto drawn = command_of(child);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_FALSE(drawn->clip.has_value());
  EXPECT_EQ(ui_hit_test(world, screen({727, 0})), &child);

  mask.set_enabled(true);
  auto text = command_of(label);
  ASSERT_TRUE(text.has_value()) << "texts are clipped as images are";
  ASSERT_TRUE(text->clip.has_value());
  EXPECT_FALSE(command_of(child).has_value());
}

TEST_F(RectMaskTest, AMovedClipIsANewDrawList) {
  image("Child", &viewport, {80, 40}, {90, 0});
  DrawList list;
  EXPECT_TRUE(list.update(world));
  viewport.get_component<RectTransform>()->set_size_delta({300, 100});
  EXPECT_TRUE(list.update(world)) << "the clip grew, so the same child shows more";
}

} // namespace
} // namespace wb::test
