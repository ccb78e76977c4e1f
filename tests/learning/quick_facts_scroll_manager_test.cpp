#include "tests/learning/pager_fixture.h"

#include <vector>

namespace wb::test {
namespace {

// One frame's movement of a page move and of the slide back over two pages: the tolerance of a
// position read while the strip moves.
constexpr float k_frame_move = QuickFactsScrollManager::k_page_step / 0.7f / 60.0f + 0.5f;
constexpr float k_frame_rewind = 2.0f * QuickFactsScrollManager::k_page_step / 0.5f / 60.0f + 0.5f;

struct Moment {
  double at;
  float x;
  int page;
  float tolerance = k_frame_move;
};

class QuickFactsScrollManagerTest : public PagerTest {
protected:
  void expect_at(const Moment& m) {
    run_to(m.at);
    SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
    EXPECT_NEAR(strip_x(), m.x, m.tolerance);
    EXPECT_EQ(pager->circleEnableCount, m.page);
  }
};

TEST_F(QuickFactsScrollManagerTest, TurnsByItselfAndSlidesBackAfterTheLastPage) {
  build(3);
  const Moment timeline[] = {
      {2.95, 0, 0},
      {3.35, -k_step * 0.5f, 1}, // half-way, at an even pace
      {3.75, -k_step, 1},
      {7.95, -k_step, 1},
      {8.75, -2 * k_step, 2},
      {12.95, -2 * k_step, 2},
      {13.25, -k_step, 0, k_frame_rewind}, // the slide back takes 0.5 s
      {13.55, 0, 0},
      {17.95, 0, 0},
      {18.75, -k_step, 1},
  };
  for (const Moment& m : timeline) expect_at(m);
}

TEST_F(QuickFactsScrollManagerTest, TheNewPagesDotLightsWhenTheMoveHasEnded) {
  build(3);
  run_to(3.65);
  EXPECT_EQ(pager->circleEnableCount, 1);
  EXPECT_EQ(lit_dot(), 0) << "0.65 s into the move";
  run_to(3.75);
  EXPECT_EQ(lit_dot(), 1);
  run_to(13.65);
  EXPECT_EQ(lit_dot(), 2) << "the slide back has ended, but 0.7 s have not passed";
  run_to(13.75);
  EXPECT_EQ(lit_dot(), 0);
}

struct DragCase {
  const char* what;
  std::vector<std::pair<double, float>> drags; // when, and how far sideways (pixels)
  Moment after;
  bool locked_after = false; // whether the last drag left input locked
};

TEST_F(QuickFactsScrollManagerTest, DragsSwipeOnlyWhereAndWhenTheyMay) {
  const DragCase cases[] = {
      {"leftward on the first page goes forward", {{1.0, -40}}, {1.8, -k_step, 1}, true},
      {"rightward on the first page does nothing", {{1.0, 40}}, {1.8, 0, 0}},
      {"leftward on the last page does nothing", {{9.0, -40}}, {9.8, -2 * k_step, 2}},
      {"rightward on the last page slides back to the first", {{9.0, 40}}, {9.6, 0, 0}, true},
      {"rightward on a middle page goes back", {{4.0, 40}}, {4.8, 0, 0}, true},
      {"during the move that began at 3 s", {{3.5, -40}}, {4.4, -k_step, 1}},
      {"during the lock after a swipe", {{1.0, -40}, {1.9, -40}}, {2.8, -k_step, 1}, true},
      {"once the lock after a swipe is over", {{1.0, -40}, {2.1, -40}}, {2.95, -2 * k_step, 2}, true},
      {"a drag without sideways movement", {{1.0, 0}}, {1.8, 0, 0}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.clear();
    InputController::EnableInput();
    build(3);
    for (auto [at, dx] : c.drags) drag_at(at, dx);
    EXPECT_EQ(!InputController::canInput(), c.locked_after);
    expect_at(c.after);
  }
}

TEST_F(QuickFactsScrollManagerTest, DragsDoNothingWhileInputIsLockedElsewhere) {
  build(3);
  run_to(1.0);
  InputController::DisableInputForDelay(2.0f);
  drag(-40);
  run_to(1.8);
  EXPECT_EQ(pager->circleEnableCount, 0);
  EXPECT_EQ(strip_x(), 0.0f);
}

TEST_F(QuickFactsScrollManagerTest, ASwipeRestartsTheFiveSecondTimer) {
  build(3);
  drag_at(5.0, -40); // page 1 to 2; the old timer would have moved at 8 s
  expect_at({8.5, -2 * k_step, 2});
  expect_at({9.95, -2 * k_step, 2});
  expect_at({10.6, 0, 0}); // 5 s after the swipe: back to the first page
}

TEST_F(QuickFactsScrollManagerTest, ABackSwipeWhileRunningForwardGoesOnForward) {
  build(4);
  run_to(8.75);
  ASSERT_EQ(pager->circleEnableCount, 2);
  ASSERT_EQ(pager->direction, 1);
  drag_at(9.0, 40);
  expect_at({9.8, -k_step, 1});
  EXPECT_EQ(pager->direction, 1) << "the reversed direction is turned back once the step back has ended";
  EXPECT_FALSE(pager->directionChangedThroughSwipe);
  expect_at({14.8, -2 * k_step, 2});
}

TEST_F(QuickFactsScrollManagerTest, ASwipeBeforeTheFirstTurnTakesItsPlace) {
  // The first turn would come 0.5 s into the swipe's move, from between two pages.
  build(3);
  drag_at(2.5, -40);
  expect_at({3.5, -k_step, 1});
  expect_at({7.45, -k_step, 1});
  expect_at({8.3, -2 * k_step, 2});
}

} // namespace
} // namespace wb::test
