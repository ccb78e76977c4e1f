#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

namespace wb::test {
namespace {

// A window 200 x 100 at the canvas centre (screen pixels x 468..668, y 270..370) onto a list of
// ten buttons 40 high, 400 in all: it scrolls from 0 to 300.
class ScrollViewTest : public UiFixture {
protected:
  ScrollViewTest()
      : window(image("Window", nullptr, {200, 100})), content(rect("Content", &window, {200, 400})),
        cue(rect("MoreBelow", nullptr, {20, 10}, {0, -60})), view(window.add_component<ScrollView>()) {
    window.add_component<RectMask>();
    auto& r = *content.get_component<RectTransform>();
    r.set_anchors({0, 1}, {1, 1});
    r.set_pivot({0.5f, 1});
    r.set_size_delta({0, 400});
    r.set_anchored_position({0, 0});
    for (int i = 0; i < 10; ++i) {
      Object& b = image("Button " + std::to_string(i), &content, {200, 40});
      auto& br = *b.get_component<RectTransform>();
      br.set_anchors({0.5f, 1}, {0.5f, 1});
      br.set_pivot({0.5f, 1});
      br.set_anchored_position({0, -40.0f * static_cast<float>(i)});
      b.add_component<Button>().on_click().subscribe([this, i] { clicked.push_back(i); });
    }
    cue.set_active(false);
    view.set_content(&r);
    view.set_more_below(&cue);
    frame();
  }

  float scrolled() const { return view.scrolled(); }
  void drag_by(Vec2 from, float dy, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) move(from + Vec2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
    release(from + Vec2{0, dy});
  }

  Object& window;
  Object& content;
  Object& cue;
  ScrollView& view;
  std::vector<int> clicked;
};

TEST_F(ScrollViewTest, AFingerDragsTheContentAndATapStillTaps) {
  // The top button's centre is at screen y 290.
  tap({568, 290});
  EXPECT_EQ(clicked, std::vector<int>{0});
  // Less than the drag threshold: still a tap, and nothing scrolls.
  drag_by({568, 290}, -8, 2);
  EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
  EXPECT_FLOAT_EQ(scrolled(), 0);
  // Up by 120 pixels: the content follows the finger, and the button under it gives no click.
  drag_by({568, 350}, -120, 6);
  EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
  EXPECT_FLOAT_EQ(scrolled(), 120);
  // Now the fourth button lies under the window's top: a tap there reaches it.
  tap({568, 290});
  EXPECT_EQ(clicked, (std::vector<int>{0, 0, 3}));
  // Far beyond the end, the content stops at its bottom; back far beyond the top, at its top.
  drag_by({568, 360}, -600, 10);
  EXPECT_FLOAT_EQ(scrolled(), 300);
  drag_by({568, 280}, 600, 10);
  EXPECT_FLOAT_EQ(scrolled(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsByItsStepWithinTheContent) {
  view.set_wheel_step(40);
  events.queue_wheel({568, 320}, {0, 2});
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 80);
  events.queue_wheel({568, 320}, {0, -0.5f});
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 60) << "a touchpad turns by fractions";
  events.queue_wheel({568, 320}, {0, 50});
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 300);
  // Outside the window the wheel reaches nothing that scrolls.
  events.queue_wheel({100, 100}, {0, -3});
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 300);
}

TEST_F(ScrollViewTest, ContentMovedFromOutsideIsBroughtBackIntoRange) {
  content.get_component<RectTransform>()->set_anchored_position({0, 375});
  EXPECT_TRUE(view.needs_update());
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 300);
  EXPECT_FALSE(view.needs_update()) << "at rest, it asks for no frames";
  // Content shorter than its window does not scroll at all.
  content.get_component<RectTransform>()->set_size_delta({0, 60});
  frame();
  EXPECT_FLOAT_EQ(scrolled(), 0);
}

TEST_F(ScrollViewTest, TheCueShowsWhileMoreLiesBelow) {
  EXPECT_TRUE(cue.active_self());
  view.scroll_to(299.8f);
  EXPECT_FALSE(cue.active_self()) << "less than half a unit left is the end";
  view.scroll_by(-40);
  EXPECT_TRUE(cue.active_self());
  content.get_component<RectTransform>()->set_size_delta({0, 100});
  frame();
  EXPECT_FALSE(cue.active_self()) << "content that fits shows no cue";
}

} // namespace
} // namespace wb::test
