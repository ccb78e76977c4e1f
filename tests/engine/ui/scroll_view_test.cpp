#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

#include <cmath>

namespace wb::test {
namespace {

// A 200 x 100 viewport at the canvas centre onto a 400-high page anchored at its top, with a
// button at the viewport's centre while the page is at its top.
class ScrollViewTest : public UiFixture {
protected:
  ScrollViewTest()
      : viewport(image("Viewport", nullptr, {200, 100})), page(rect("Page", &viewport, {0, 400})),
        button(image("Button", &page, {100, 60}, {0, -50})) {
    viewport.add_component<RectMask>();
    auto& r = *page.get_component<RectTransform>();
    r.set_anchors({0, 1}, {1, 1});
    r.set_pivot({0.5f, 1});
    r.set_anchored_position({0, 0});
    view = &viewport.add_component<ScrollView>();
    view->set_content(&r);
    auto& b = *button.get_component<RectTransform>();
    b.set_anchors({0.5f, 1}, {0.5f, 1});
    b.set_anchored_position({0, -50});
    button.add_component<Button>().on_click().subscribe([this] { ++clicks; });
    frame();
  }

  // A finger dragged from the viewport's centre by dy screen pixels, in steps of 10.
  void drag(float dy) {
    const Vec2 from = screen({0, 0});
    press(from);
    const float step = dy < 0 ? -10.0f : 10.0f;
    for (float moved = step; std::fabs(moved) <= std::fabs(dy); moved += step) move({from.x, from.y + moved});
    release({from.x, from.y + dy});
  }

  Object& viewport;
  Object& page;
  Object& button;
  ScrollView* view = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerOnceTheDragHasBegun) {
  const Vec2 from = screen({0, 0});
  press(from);
  move({from.x, from.y - 30});
  const float begun = view->scroll_position();
  move({from.x, from.y - 50});
  EXPECT_FLOAT_EQ(view->scroll_position() - begun, 20.0f) << "a finger moved up 20 pixels moves the page up 20";
  release({from.x, from.y - 50});
  EXPECT_EQ(clicks, 0) << "a drag that began on the button is no click";
}

TEST_F(ScrollViewTest, ThePageStopsAtItsTopAndAtItsEnd) {
  EXPECT_FLOAT_EQ(view->max_scroll(), 300.0f);
  drag(60);
  EXPECT_FLOAT_EQ(view->scroll_position(), 0.0f) << "nothing lies above the top";
  for (int i = 0; i < 5; ++i) drag(-90);
  EXPECT_FLOAT_EQ(view->scroll_position(), 300.0f) << "the page's end stays at the viewport's bottom";
  drag(50);
  EXPECT_LT(view->scroll_position(), 300.0f);
}

TEST_F(ScrollViewTest, ATapOnAControlInsideStillTaps) {
  tap(button);
  EXPECT_EQ(clicks, 1);
  // Scrolled out of the viewport, the button is neither drawn nor hit where it was.
  view->set_scroll_position(300.0f);
  frame();
  tap(screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace wb::test
