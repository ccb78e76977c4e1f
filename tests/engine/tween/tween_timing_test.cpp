/*
 * Steps a world through frames and checks on which frame a tween first writes, how far it has come
 * and when its completion step runs. The fixture's set_x, move_x, tick and x drive one shared
 * object, while the loop cases build worlds of their own. Expected positions follow from frame
 * counts at 60 frames a second, so a tween of 0.5 s takes 30 frames. Completion steps record the
 * frame number or a count, and ticking on past the end shows that they do not run again.
 */
#include "tests/engine/tween/tween_fixture.h"

#include <functional>
#include <vector>

using namespace wb;
using wb::test::k_frame;

namespace {

class TweenTiming : public wb::test::TweenTest {};

TEST_F(TweenTiming, NothingIsWrittenWhenATweenIsCreated) {
  set_x(3.0f);
  move_x(10.0f, 0.5f);
  tweens.scale(obj, {2.0f, 2.0f, 2.0f}, 0.5f);
  EXPECT_EQ(x(), 3.0f);
  EXPECT_EQ(obj.transform().local_scale(), Vec3::one());
  EXPECT_EQ(tweens.active_count(), 2u);
}

TEST_F(TweenTiming, DelayedTweenReachesItsEndOnExactlyTheRightFrame) {
  std::vector<uint64_t> completed_on;
  move_x(10.0f, 0.5f).delay(0.25f).on_complete([&] { completed_on.push_back(frame()); });
  tick(15); // the delay ends at this frame: the start value is written
  EXPECT_NEAR(x(), 0.0f, 1e-5f);
  tick(29); // frame 44: one frame short
  // The delay takes 15 frames and the tween 30, so after 44 frames 29 of the 30 steps are done and
  // x is about 9.667.
  EXPECT_NEAR(x(), 10.0f * 29.0f / 30.0f, 1e-4f);
  EXPECT_TRUE(completed_on.empty());
  tick(); // frame 45 = 0.75 s
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(completed_on, std::vector<uint64_t>{45});
  tick(30);
  EXPECT_EQ(completed_on.size(), 1u);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTiming, TimeLeftOverPastTheDelayIsUsedInTheSameFrame) {
  set_x(3.0f);
  move_x(10.0f, 0.5f).delay(0.26f);
  tick(15); // 0.25 s: still waiting, nothing written
  EXPECT_EQ(x(), 3.0f);
  tick(); // 0.2667 s: began 0.00667 s into the tween
  // The 0.00667 s left over is 1.33 percent of the duration, so x is 3 plus 7 times 0.0133, about
  // 3.093. A tween that dropped the remainder would still stand at 3.
  EXPECT_NEAR(x(), 3.0f + 7.0f * (16.0f / 60.0f - 0.26f) / 0.5f, 1e-4f);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayHasPassed) {
  move_x(10.0f, 0.5f).delay(0.25f);
  tick(5);
  set_x(4.0f); // something else moves the object during the delay
  tick(25);    // frame 30: half way through the tween
  // Frame 30 is 0.25 s past the delay, half of the duration. Half way from 4 to 10 is 7; a start
  // value read at creation would have given 5.
  EXPECT_NEAR(x(), 7.0f, 1e-4f);
}

// Expected positions for a move from 2 to 10 with cycles of 30 frames. At frame 40 a restarted
// cycle has gone a third forwards, to 4.667, and a yoyo cycle a third back from 10, to 7.333. An
// even number of yoyo cycles ends at the start value, an odd number at the end value.
struct LoopCase {
  LoopType type;
  int loops;
  float at_frame_40; // a third of the way into the second cycle
  float at_end;
};

TEST_F(TweenTiming, RestartReplaysFromTheStartValueAndYoyoPlaysEverySecondCycleBackwards) {
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 2.0f + 8.0f / 3.0f, 10.0f},
      {LoopType::Yoyo, 2, 2.0f + 16.0f / 3.0f, 2.0f},
      {LoopType::Yoyo, 3, 2.0f + 16.0f / 3.0f, 10.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "yoyo " << (c.type == LoopType::Yoyo) << ", loops " << c.loops);
    // A new world for each case keeps the tweens and positions of one case out of the next.
    World w;
    Object& o = w.create_object("o");
    o.transform().set_local_position({2.0f, 0.0f, 0.0f});
    int completions = 0;
    w.tweens().move_local_axis(o, Axis::X, 10.0f, 0.5f).ease(Ease::Linear).loops(c.loops, c.type).on_complete([&] {
      ++completions;
    });
    for (int i = 0; i < 40; ++i) w.tick(k_frame);
    EXPECT_NEAR(o.transform().local_position().x, c.at_frame_40, 1e-4f);
    // Carries on from frame 40 to the last frame of the last cycle: 60 frames in all for two
    // loops, 90 for three.
    for (int i = 40; i < 30 * c.loops; ++i) w.tick(k_frame);
    EXPECT_EQ(o.transform().local_position().x, c.at_end);
    EXPECT_EQ(completions, 1);
    for (int i = 0; i < 60; ++i) w.tick(k_frame);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTiming, CompletionRunsOnceAfterTheLastLoop) {
  std::vector<uint64_t> completed_on;
  move_x(1.0f, 0.1f).loops(3).on_complete([&] { completed_on.push_back(frame()); });
  // Three loops of 0.1 s take 18 frames, so 17 leave the last loop one frame short.
  tick(17);
  EXPECT_TRUE(completed_on.empty());
  tick(20);
  EXPECT_EQ(completed_on, std::vector<uint64_t>{18});
}

TEST_F(TweenTiming, DelayComesOnlyBeforeTheFirstLoop) {
  std::vector<uint64_t> completed_on;
  move_x(1.0f, 0.25f).delay(0.5f).loops(2).on_complete([&] { completed_on.push_back(frame()); });
  tick(60);
  EXPECT_EQ(completed_on, std::vector<uint64_t>{60}); // 0.5 + 2 * 0.25 s
}

TEST_F(TweenTiming, EndlessTweensNeverComplete) {
  int completions = 0;
  Tween t = move_x(10.0f, 0.1f).loops(-1, LoopType::Yoyo).on_complete([&] { ++completions; });
  // 600 frames are 10 s, or 100 whole cycles. That is an even number, so the next yoyo cycle runs
  // forwards.
  tick(600);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(t.is_active());
  tick(3); // 10.05 s: half way into a forward cycle
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  t.kill(TweenKill::Complete); // an endless tween is only stopped
  EXPECT_FALSE(t.is_active());
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
}

TEST_F(TweenTiming, OneLongFrameMaySpanSeveralCycles) {
  int completions = 0;
  move_x(10.0f, 0.1f).loops(2, LoopType::Restart).on_complete([&] { ++completions; });
  // One step of 0.25 s outlasts both cycles, 0.2 s together, and still gives the exact end value
  // and a single completion.
  world.tick(0.25);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(completions, 1);

  Tween endless = tweens.move_local_axis(obj, Axis::Y, 1.0f, 0.001f).loops(-1);
  // The step covers 300 cycles of 0.001 s, and the endless tween must come through it still
  // active.
  world.tick(0.3);
  EXPECT_TRUE(endless.is_active());
}

TEST_F(TweenTiming, ZeroDurationTweenEndsOnItsFirstFrame) {
  int completions = 0;
  move_x(4.0f, 0.0f).on_complete([&] { ++completions; });
  tick();
  EXPECT_EQ(x(), 4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, UnscaledTweensRunWhileGameTimeStands) {
  world.clock().set_time_scale(0.0f);
  move_x(10.0f, 0.5f);
  tweens.move_local_axis(obj, Axis::Y, 10.0f, 0.5f).ease(Ease::Linear).clock(TweenClock::Unscaled);
  tick(15);
  EXPECT_EQ(x(), 0.0f);
  // The unscaled tween has run 0.25 s of its 0.5 s, while the one on the default clock has not
  // left 0.
  EXPECT_NEAR(obj.transform().local_position().y, 5.0f, 1e-4f);
}

// Starts a tween from its per-frame step on the first frame.
class Starter : public Component {
public:
  std::function<void()> on_first_update;
  void on_update() override {
    // The member is emptied before the function is called, so later updates find nothing to run
    // and the tween is started once.
    if (on_first_update) std::exchange(on_first_update, nullptr)();
  }
};

TEST_F(TweenTiming, TweenStartedBeforeTheTweenPhaseAdvancesInThatFrame) {
  auto& starter = obj.add_component<Starter>();
  starter.on_first_update = [&] { move_x(10.0f, 0.5f); };
  tick();
  EXPECT_NEAR(x(), 10.0f / 30.0f, 1e-4f);
}

TEST_F(TweenTiming, TweenStartedByACompletionStepFirstAdvancesNextFrame) {
  move_x(10.0f, 0.1f).on_complete([&] { move_x(20.0f, 0.1f); });
  tick(6);
  EXPECT_EQ(x(), 10.0f); // the first is done; the second has not moved yet
  tick();
  // The second tween starts from the 10 the first one left, so one of its six frames adds a sixth
  // of the remaining 10.
  EXPECT_NEAR(x(), 10.0f + 10.0f / 6.0f, 1e-4f);
  tick(5);
  EXPECT_EQ(x(), 20.0f);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTiming, DefaultEaseIsQuadOutAndChangingItAffectsLaterTweensOnly) {
  EXPECT_EQ(tweens.default_ease(), Ease::OutQuad);
  Object& other = world.create_object("other");
  tweens.move_local_axis(obj, Axis::X, 1.0f, 0.5f);
  tweens.set_default_ease(Ease::Linear);
  tweens.move_local_axis(other, Axis::X, 1.0f, 0.5f);
  tweens.move_local_axis(other, Axis::Y, 1.0f, 0.5f).ease(Ease::InCubic);
  tick(15);
  // Half way through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, Linear 0.5 and InCubic 0.5 cubed =
  // 0.125. The first tween keeps the ease that was the default when it was made, and an explicit
  // ease overrides the new default.
  EXPECT_NEAR(x(), 0.75f, 1e-4f);
  EXPECT_NEAR(other.transform().local_position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(other.transform().local_position().y, 0.125f, 1e-4f);
}

} // namespace
