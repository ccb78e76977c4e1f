/*
 * Checks how queued pointer and back-key input becomes notices to handlers: press, release, click,
 * drag and select. A test places controls that carry Recorders or Buttons, then drives them with
 * press, move, release and tap, each of which queues its input and ticks the world one frame. The
 * journal keeps the notices of several controls in one list, so comparing it whole checks both
 * their order and that nothing else arrived.
 */
#include "tests/engine/ui/recorder.h"
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/button.h"

namespace wb::test {
namespace {

using Journal = std::vector<std::string>;

class Input : public UiFixture {};

TEST_F(Input, TouchSemanticsEnterOnPressExitOnRelease) {
  Journal j;
  Object& slider = image("Slider", nullptr, {400, 40});
  slider.add_component<Recorder>(j, "slider");
  Object& handle = image("Handle", &slider, {40, 40});
  // The handle does not take Select, so the selection passes it by and lands on the slider, while
  // down, up and click stop at the handle.
  handle.add_component<Recorder>(
      j, "handle", PointerKind::Enter | PointerKind::Exit | PointerKind::Down | PointerKind::Up | PointerKind::Click);

  move(screen({0, 0}));
  EXPECT_TRUE(j.empty()) << "a pointer that is up does not hover";

  tap(screen({0, 0}));
  EXPECT_EQ(j, (Journal{"handle.enter", "slider.enter", "slider.select", "handle.down", "handle.up", "handle.click",
                        "handle.exit", "slider.exit"}));
}

TEST_F(Input, ClickUnlessTheDragThresholdWasPassed) {
  Journal j;
  Object& o = image("Card", nullptr, {400, 400});
  auto& rec = o.add_component<Recorder>(j, "card", PointerKind::Click | PointerKinds::drags());
  Vec2 at = screen({0, 0});

  press(at);
  move({at.x + 9.0f, at.y});
  release({at.x + 9.0f, at.y});
  EXPECT_EQ(j, (Journal{"card.click"})) << "9 pixels is still a tap";

  j.clear();
  press(at);
  // This one move passes the threshold and yields both begin-drag and the first drag; the next
  // move adds the second drag. Once a drag has begun, the release gives end-drag and no click.
  move({at.x + 11.0f, at.y});
  move({at.x + 30.0f, at.y + 5.0f});
  release({at.x + 30.0f, at.y + 5.0f});
  EXPECT_EQ(j, (Journal{"card.begin-drag", "card.drag", "card.drag", "card.end-drag"}));
  // Clearing the journal did not clear positions, so index 0 is still the earlier click, 1 is
  // begin-drag, 2 and 3 are the drags and 4 is end-drag.
  ASSERT_EQ(rec.positions.size(), 5u);
  EXPECT_EQ(rec.positions[1], (Vec2{at.x + 11.0f, at.y})) << "drag-begin carries the pointer position";
  EXPECT_EQ(rec.positions[3], (Vec2{at.x + 30.0f, at.y + 5.0f}));
}

TEST_F(Input, TheDragThresholdScalesWithTheCanvas) {
  events.set_screen_size({2272.0f, 1280.0f}); // scale 2
  Journal j;
  Object& o = image("Card", nullptr, {400, 400});
  o.add_component<Recorder>(j, "card", PointerKinds::drags());
  // The fixture's screen() holds only at scale 1, so the touch point is taken from the object's
  // real place on the screen.
  Vec2 at = screen_center(o);
  press(at);
  // At scale 2 a move of 19 pixels is still no drag and 21 is one, where at scale 1 a move of 11
  // was enough.
  move({at.x, at.y + 19.0f});
  EXPECT_TRUE(j.empty());
  move({at.x, at.y + 21.0f});
  EXPECT_EQ(j, (Journal{"card.begin-drag", "card.drag"}));
  release({at.x, at.y + 21.0f});
}

TEST_F(Input, AHandlerTakingDragsAtOnceStartsOnTheFirstMove) {
  Journal j;
  Object& o = image("Knob", nullptr, {100, 100});
  o.add_component<Recorder>(j, "knob", PointerKinds::drags()).threshold = false;
  press(screen({0, 0}));
  // One pixel is far below the usual threshold, so the drag can start here only because the
  // handler declines to use it.
  move(screen({1, 0}));
  EXPECT_EQ(j, (Journal{"knob.begin-drag", "knob.drag"}));
  release(screen({1, 0}));
}

TEST_F(Input, ReleasingElsewhereIsNoClick) {
  Journal j;
  Object& a = image("A", nullptr, {100, 100}, {-200, 0});
  a.add_component<Recorder>(j, "a", PointerKind::Up | PointerKind::Click);
  Object& b = image("B", nullptr, {100, 100}, {200, 0});
  b.add_component<Recorder>(j, "b", PointerKind::Up | PointerKind::Click);
  press(screen({-200, 0}));
  // The up goes to the control that was pressed, not to the one under the pointer, and a click
  // needs both to be the same; so B hears nothing.
  release(screen({200, 0}));
  EXPECT_EQ(j, (Journal{"a.up"}));
}

TEST_F(Input, ANonInteractableButtonGivesNoClickAndStopsIt) {
  Journal j;
  Object& panel = image("Panel", nullptr, {400, 400});
  panel.add_component<Recorder>(j, "panel", PointerKind::Click);
  Object& key = image("Key", &panel, {100, 100});
  auto& button = key.add_component<Button>();
  int clicks = 0;
  button.on_click().subscribe([&] { ++clicks; });

  // A button that is not interactable still counts as the click handler and keeps the click from
  // the panel. Only disabling the component, further down, lets the click through to the parent.
  button.set_interactable(false);
  tap(screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(j.empty()) << "the click stops at the button all the same";

  button.set_interactable(true);
  tap(screen({0, 0}));
  EXPECT_EQ(clicks, 1);

  button.set_enabled(false); // a switched-off button is no handler at all
  tap(screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(j, (Journal{"panel.click"}));
}

TEST_F(Input, DragsGoToTheNearestDragHandlerClicksToTheNearestClickHandler) {
  Journal j;
  Object& strip = image("Strip", nullptr, {800, 300});
  // EndDrag is left out, so the release after the swipe adds no entry to the journal.
  strip.add_component<Recorder>(j, "strip", PointerKind::BeginDrag | PointerKind::Drag);
  Object& page_button = image("Page", &strip, {200, 200});
  page_button.add_component<Recorder>(j, "page", PointerKind::Click);

  tap(screen({0, 0}));
  EXPECT_EQ(j, (Journal{"page.click"}));
  j.clear();
  press(screen({0, 0}));
  move(screen({-50, 0}));
  release(screen({-50, 0}));
  EXPECT_EQ(j, (Journal{"strip.begin-drag", "strip.drag"})) << "a swipe over a button is no click";
}

TEST_F(Input, AHandlerDestroyedWhileTouchedIsLeftAlone) {
  Object& key = image("Key", nullptr, {100, 100});
  int clicks = 0;
  key.add_component<Button>().on_click().subscribe([&] { ++clicks; });
  press(screen({0, 0}));
  // The event system has seen the press on this key, so the release must cope with a target that
  // is gone and still mark pointer 0 as up.
  world.destroy(key);
  release(screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events.is_pointer_down(0));
}

// Reads the back key in its per-frame step, as an input gate would.
class BackReader : public Cloneable<BackReader> {
public:
  // One entry per tick, in order, so the index is the frame number since the reader was added.
  std::vector<bool> frames;

protected:
  void on_update() override { frames.push_back(EventSystem::of(world())->back_pressed_this_frame()); }
};

TEST_F(Input, BackKeyWentDownInExactlyOneFrame) {
  auto& reader = world.create_object("Reader").add_component<BackReader>();
  frame();
  // Queued between two ticks, the key shows up in the second frame only; the third proves that the
  // flag is cleared again.
  events.queue_back_key();
  frame();
  frame();
  EXPECT_EQ(reader.frames, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace wb::test
