/*
 * Checks which object ui_hit_test finds under a screen point, and which handlers a touch on that
 * object then reaches. The scenes come from the fixture's image and rect helpers, and screen()
 * turns canvas points, measured from the centre with y up, into pixels. Controls overlap on
 * purpose, so that when the front one stops catching, the one behind it has to be found. The last
 * test sends whole taps through the event system and reads the outcome from a journal and a click
 * counter.
 */
#include "tests/engine/ui/recorder.h"
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace wb::test {
namespace {

using Journal = std::vector<std::string>;

class HitTest : public UiFixture {};

TEST_F(HitTest, LaterSiblingsAndDeeperChildrenAreOnTop) {
  // Along x, Back spans -200..200, Child -50..50 and Front 50..250, so 100 lies in both Back and
  // Front, -150 in Back alone and 400 in none of them.
  Object& back = image("Back", nullptr, {400, 400});
  Object& child = image("Child", &back, {100, 100});
  Object& front = image("Front", nullptr, {200, 200}, {150, 0});
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &child) << "a child draws after its parent";
  EXPECT_EQ(ui_hit_test(world, screen({100, 0})), &front) << "a later sibling draws after the earlier one's subtree";
  EXPECT_EQ(ui_hit_test(world, screen({-150, 0})), &back);
  EXPECT_EQ(ui_hit_test(world, screen({400, 0})), nullptr);

  front.set_as_first_sibling();
  EXPECT_EQ(ui_hit_test(world, screen({100, 0})), &back);
}

TEST_F(HitTest, SkipsWhatDoesNotCatchOrIsNotDrawn) {
  Object& back = image("Back", nullptr, {400, 400});
  Object& front = image("Front", nullptr, {400, 400});
  auto& front_image = *front.get_component<Image>();
  ASSERT_EQ(ui_hit_test(world, screen({0, 0})), &front);

  front_image.set_raycast_target(false);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &back) << "an image that lets touches through";
  front_image.set_raycast_target(true);

  front_image.set_enabled(false);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &back) << "the control's drawing layer is off";
  front_image.set_enabled(true);

  front.set_active(false);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &back) << "an inactive object";
  front.set_active(true);

  // The new canvas must first leave Front on top, so that the later change of result comes from
  // switching that canvas off and not from adding it.
  auto& layer = front.add_component<Canvas>();
  ASSERT_EQ(ui_hit_test(world, screen({0, 0})), &front);
  layer.set_enabled(false);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &back) << "a nested canvas switched off, object still active";
  EXPECT_TRUE(front.active_in_hierarchy());

  canvas->set_enabled(false);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), nullptr) << "the root canvas switched off";

  canvas->set_enabled(true);
  Object& loose = world.create_object("Loose");
  loose.add_component<RectTransform>();
  loose.add_component<Image>();
  EXPECT_NE(ui_hit_test(world, screen({0, 0})), &loose) << "an image outside any canvas is not drawn";
}

TEST_F(HitTest, ASortingCanvasIsOnTopOfLaterSiblings) {
  Object& popup = image("Popup", nullptr, {200, 200});
  auto& layer = popup.add_component<Canvas>();
  layer.set_override_sorting(true);
  // Cover is the later sibling and hides the popup completely, so only the sorting order can bring
  // the popup to the front; a negative order puts it behind again.
  layer.set_sorting_order(10);
  image("Cover", nullptr, {400, 400});
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), &popup);
  layer.set_sorting_order(-1);
  EXPECT_EQ(ui_hit_test(world, screen({0, 0}))->name(), "Cover");
}

TEST_F(HitTest, ScaleAndRotationApplyAroundThePivot) {
  Object& o = image("Card", nullptr, {100, 20});
  o.transform().set_local_rotation({0, 0, 90}); // now 20 wide and 100 tall about its centre
  // Without the rotation the card reaches only 10 units up and 50 sideways, so both answers would
  // be the other way round.
  EXPECT_EQ(ui_hit_test(world, screen({0, 45})), &o);
  EXPECT_EQ(ui_hit_test(world, screen({45, 0})), nullptr);
  expect_rect_near(screen_rect(o), {558, 270, 20, 100});

  o.transform().set_local_rotation({});
  o.transform().set_local_scale({2, 2, 1});
  // The half width grows from 50 to 100 units, so 95 is inside only when the scale counts.
  EXPECT_EQ(ui_hit_test(world, screen({95, 0})), &o);
  o.transform().set_local_scale({0, 0, 1}); // the first frame of a pop-in
  EXPECT_EQ(ui_hit_test(world, screen({0, 0})), nullptr) << "a control scaled to nothing covers nothing";
}

TEST_F(HitTest, TouchesGoToTheNearestHandlerUpTheParents) {
  Journal j;
  Object& panel = image("Panel", nullptr, {600, 400});
  panel.add_component<Recorder>(j, "panel");
  Object& key = image("Key", &panel, {100, 100});
  auto& button = key.add_component<Button>();
  int clicks = 0;
  button.on_click().subscribe([&] { ++clicks; });
  Object& label = rect("Text", &key, {80, 40});
  label.add_component<Text>().set_text("4");

  ASSERT_EQ(ui_hit_test(world, screen({0, 0})), &label) << "the label catches the touch";
  tap(screen({0, 0}));
  EXPECT_EQ(clicks, 1) << "and the button above it handles the click";
  EXPECT_EQ(std::count(j.begin(), j.end(), "panel.click"), 0) << "the click goes no further up";
  EXPECT_EQ(std::count(j.begin(), j.end(), "panel.enter"), 1) << "enter reaches every ancestor that takes it";

  j.clear();
  // At 200 the touch is inside the panel, which reaches 300, but outside the key, which reaches
  // 50, so the panel itself takes the click.
  tap(screen({200, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "panel.click"), 1);
}

} // namespace
} // namespace wb::test
