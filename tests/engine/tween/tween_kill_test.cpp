#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace wb;
using wb::test::Dial;
using wb::test::k_dial_value;

namespace {

// Counts the writes into dials, to see which tweens were written in a frame.
int s_dial_writes = 0;
constexpr TweenProperty<Dial, float> k_counted_dial{[](const Dial& d) { return d.value; },
                                                    [](Dial& d, float v) {
                                                      d.value = v;
                                                      ++s_dial_writes;
                                                    }};

class TweenKilling : public wb::test::TweenTest {
protected:
  int completions = 0;
  std::function<void()> count() {
    return [this] { ++completions; };
  }
};

TEST_F(TweenKilling, KillWithoutCompletionLeavesThePropertyWhereItStands) {
  Tween t = move_x(10.0f, 0.5f).on_complete(count());
  tick(15);
  EXPECT_EQ(tweens.kill(obj), 1u);
  EXPECT_FALSE(t.is_active());
  float stood = x();
  EXPECT_NEAR(stood, 5.0f, 1e-4f);
  tick(30);
  EXPECT_EQ(x(), stood);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenKilling, KillWithCompletionJumpsToTheEndAndRunsTheStepOnce) {
  move_x(10.0f, 0.5f).on_complete(count());
  tick(5);
  EXPECT_EQ(tweens.kill(obj, TweenKill::Complete), 1u);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(completions, 1);
  tick(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenKilling, CompletingATweenStillInItsDelayReadsItsStartThenJumpsToItsEnd) {
  set_x(2.0f);
  move_x(10.0f, 0.5f).delay(1.0f).loops(2, LoopType::Yoyo).on_complete(count());
  tick(3);
  set_x(6.0f);
  Tween rotation = tweens.rotate_local(obj, {0.0f, 0.0f, 350.0f}, 0.5f).delay(1.0f);
  rotation.kill(TweenKill::Complete);
  EXPECT_EQ(tweens.kill(obj, TweenKill::Complete), 1u);
  EXPECT_EQ(x(), 6.0f); // an even yoyo ends where it began, which is where it was when completed
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(z_angle(), -10.0f, 1e-4f); // the shortest way applies to a completed rotation too
}

TEST_F(TweenKilling, KillByTagKillsOnlyTheTaggedTweens) {
  Object& other = world.create_object("other");
  Tween hand = move_x(10.0f, 1.0f).tag("HandAnim").loops(-1).on_complete(count());
  Tween second_hand = tweens.scale(other, {2.0f, 2.0f, 2.0f}, 1.0f).tag("HandAnim").on_complete(count());
  Tween untagged = tweens.move_local_axis(obj, Axis::Y, 10.0f, 1.0f).tag("Other");
  tick(6);
  EXPECT_EQ(tweens.kill_tag("HandAnim", TweenKill::Complete), 2u);
  EXPECT_FALSE(hand.is_active());
  EXPECT_FALSE(second_hand.is_active());
  EXPECT_TRUE(untagged.is_active());
  EXPECT_EQ(completions, 1); // the endless one could not complete
  EXPECT_EQ(other.transform().local_scale(), (Vec3{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(tweens.kill_tag("HandAnim"), 0u);
}

TEST_F(TweenKilling, KillByObjectReachesItsComponentsOnlyWhenAsked) {
  Dial& dial = obj.add_component<Dial>();
  Tween on_dial = tweens.to(dial, k_dial_value, 1.0f, 1.0f);
  Tween on_object = move_x(10.0f, 1.0f);
  EXPECT_EQ(tweens.kill(obj), 1u);
  EXPECT_TRUE(on_dial.is_active());
  EXPECT_FALSE(on_object.is_active());
  move_x(10.0f, 1.0f);
  EXPECT_EQ(tweens.kill(obj, TweenKill::Stop, KillScope::TargetAndComponents), 2u);
  EXPECT_FALSE(on_dial.is_active());
  EXPECT_FALSE(tweens.is_tweening(obj));
}

TEST_F(TweenKilling, DestroyedTargetEndsItsTweensWithoutCompletion) {
  Object& parent = world.create_object("parent");
  Object& child = world.create_object("child", &parent);
  Dial& dial = child.add_component<Dial>();
  Tween a = tweens.move_local_axis(child, Axis::X, 10.0f, 1.0f).on_complete(count());
  Tween b = tweens.to(dial, k_dial_value, 1.0f, 1.0f).on_complete(count());
  Tween waiting = tweens.scale(child, {2.0f, 2.0f, 2.0f}, 0.1f).delay(1.0f).on_complete(count());
  tick(10);
  world.destroy(parent); // freed at the end of this frame; the tweens must never write to it again
  tick(120);
  EXPECT_FALSE(a.is_active());
  EXPECT_FALSE(b.is_active());
  EXPECT_FALSE(waiting.is_active());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenKilling, DestroyedComponentEndsItsTweensAndKillWithCompletionSkipsIt) {
  Dial& dial = obj.add_component<Dial>();
  Tween t = tweens.to(dial, k_dial_value, 1.0f, 1.0f).on_complete(count());
  tick(3);
  world.destroy(dial);
  EXPECT_EQ(tweens.kill(dial, TweenKill::Complete), 1u); // target gone: stopped, not completed
  EXPECT_FALSE(t.is_active());
  tick(3);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenKilling, ACompletionStepMayKillAnotherTweenDuringTheUpdate) {
  Object& other = world.create_object("other");
  Tween before = tweens.move_local_axis(other, Axis::Y, 10.0f, 1.0f).ease(Ease::Linear).on_complete(count());
  Tween after; // started after the killer, so it comes later in the same update
  move_x(1.0f, 0.1f).on_complete([&] {
    before.kill();
    after.kill();
    EXPECT_FALSE(after.is_active());
  });
  after = tweens.move_local_axis(other, Axis::X, 10.0f, 1.0f).ease(Ease::Linear).on_complete(count());
  tick(6);
  EXPECT_FALSE(before.is_active());
  EXPECT_FALSE(after.is_active());
  // The earlier tween had advanced this frame; the later one was not written after the kill.
  EXPECT_NEAR(other.transform().local_position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(other.transform().local_position().x, 10.0f * 5.0f / 60.0f, 1e-4f);
  tick(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenKilling, ACompletionStepMayKillItsOwnTargetAndStartANewTweenOnIt) {
  std::vector<std::string> journal;
  move_x(1.0f, 0.1f).on_complete([&] {
    journal.push_back("first");
    EXPECT_EQ(tweens.kill(obj, TweenKill::Complete), 1u); // the scale below, completed at once
    move_x(5.0f, 0.1f).on_complete([&] { journal.push_back("third"); });
  });
  tweens.scale(obj, {3.0f, 3.0f, 3.0f}, 1.0f).on_complete([&] { journal.push_back("second"); });
  tick(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(obj.transform().local_scale(), (Vec3{3.0f, 3.0f, 3.0f}));
  EXPECT_EQ(x(), 1.0f);
  tick(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(x(), 5.0f);
}

TEST_F(TweenKilling, TweensStartedByCompletionStepsOfAKillSurviveIt) {
  Tween follow_up;
  move_x(1.0f, 1.0f).on_complete([&] { follow_up = move_x(2.0f, 0.5f); });
  EXPECT_EQ(tweens.kill(obj, TweenKill::Complete), 1u);
  EXPECT_TRUE(follow_up.is_active());
  tick(30);
  EXPECT_EQ(x(), 2.0f);
}

TEST_F(TweenKilling, StaleHandleCannotTouchTheTweenThatReusedItsSlot) {
  Tween old_one = move_x(10.0f, 0.5f);
  old_one.kill();
  tick();
  Tween new_one = move_x(20.0f, 0.5f); // takes the slot the old one left
  EXPECT_FALSE(old_one.is_active());
  old_one.ease(Ease::InBack).delay(5.0f).loops(-1).tag("x");
  old_one.kill(TweenKill::Complete);
  EXPECT_TRUE(new_one.is_active());
  EXPECT_EQ(tweens.kill_tag("x"), 0u);
  tick(30);
  EXPECT_EQ(x(), 20.0f);
  EXPECT_FALSE(new_one.is_active());
  EXPECT_FALSE(Tween{}.is_active());
}

TEST_F(TweenKilling, AFailingCompletionStepIsLoggedAndTheServiceGoesOn) {
  std::vector<std::string> errors;
  Log::set_sink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  move_x(1.0f, 0.1f).on_complete([] { throw std::runtime_error("boom"); });
  tweens.move_local_axis(obj, Axis::Y, 1.0f, 0.2f).on_complete(count()); // ends after the failure
  tick(12);
  Log::set_sink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_EQ(completions, 1);
  // Slots are still released: a kill outside the update takes effect at once.
  Tween t = move_x(5.0f, 1.0f);
  t.kill();
  EXPECT_EQ(tweens.active_count(), 0u);
}

// Targets destroyed by a completion step during the update: those of tweens still to come in that
// update are not written again, wherever those tweens stand in it (in the run of writes right after
// the step, further on in its block, in a later block), and the ones that would have ended in that
// frame do not complete.
TEST_F(TweenKilling, TargetsDestroyedDuringTheUpdateAreNotWrittenAgain) {
  for (int fillers : {0, 10, 300}) {
    SCOPED_TRACE(fillers);
    Object& doomed = world.create_object("doomed");
    Dial& running = doomed.add_component<Dial>();
    Dial& ending = doomed.add_component<Dial>();
    move_x(1.0f, 0.1f).on_complete([&] { world.destroy(doomed); });
    for (int i = 0; i < fillers; ++i) tweens.move_local_axis(obj, Axis::Y, 1.0f, 1.0f);
    Tween a = tweens.to<k_counted_dial>(running, 1.0f, 1.0f).on_complete(count());
    Tween b = tweens.to<k_counted_dial>(ending, 1.0f, 0.1f).on_complete(count());
    Tween c = tweens.move_local_axis(doomed, Axis::X, 1.0f, 1.0f).on_complete(count());
    tick(5);
    const int writes_before = s_dial_writes;
    tick(); // the first tween ends and destroys the others' targets
    EXPECT_EQ(s_dial_writes, writes_before);
    EXPECT_FALSE(a.is_active());
    EXPECT_FALSE(b.is_active());
    EXPECT_FALSE(c.is_active());
    EXPECT_EQ(completions, 0);
    tweens.kill_all();
    tick();
  }
}

// Destroying things elsewhere does not stop tweens whose targets live on, including targets made
// after others were freed, which take over what those left behind.
TEST_F(TweenKilling, TweensOnLiveTargetsRunOnWhileOtherObjectsComeAndGo) {
  Dial& steady = obj.add_component<Dial>();
  Tween a = tweens.to(steady, k_dial_value, 1.0f, 0.5f).ease(Ease::Linear).on_complete(count());
  for (int round = 0; round < 3; ++round) {
    Object& passing = world.create_object("passing");
    tweens.scale(passing, {2.0f, 2.0f, 2.0f}, 1.0f);
    tick();
    world.destroy(passing);
    tick(); // freed at the end of this frame, and its tween with it
  }
  Object& fresh = world.create_object("fresh");
  Dial& newcomer = fresh.add_component<Dial>();
  Tween b = tweens.to(newcomer, k_dial_value, 1.0f, 0.5f).ease(Ease::Linear).on_complete(count());
  tick(6);
  EXPECT_NEAR(steady.value, 12.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(newcomer.value, 6.0f / 30.0f, 1e-5f);
  tick(30);
  EXPECT_FALSE(a.is_active());
  EXPECT_FALSE(b.is_active());
  EXPECT_EQ(completions, 2);
}

// An object's transform has its vectors in the table of transforms, and the place a destroyed object
// leaves is given to the next object made: the tweens of the one that went must not move the newcomer.
TEST_F(TweenKilling, TweensOfADestroyedObjectLeaveTheNextOwnerOfItsTransformAlone) {
  std::vector<Object*> doomed;
  std::vector<const TransformCell<TransformField::Position>*> left;
  for (int i = 0; i < 8; ++i) {
    Object& o = world.create_object("doomed");
    tweens.move_local_axis(o, Axis::X, 100.0f, 1.0f).loops(-1, LoopType::Yoyo);
    doomed.push_back(&o);
    left.push_back(&o.transform().cell<TransformField::Position>());
  }
  tick(3);
  for (Object* o : doomed) world.destroy(*o);
  tick(); // freed at the end of this frame
  std::vector<Object*> fresh;
  int reused = 0;
  for (int i = 0; i < 8; ++i) {
    Object& o = world.create_object("fresh");
    o.transform().set_local_position({-1.0f, 0.0f, 0.0f});
    reused += std::count(left.begin(), left.end(), &o.transform().cell<TransformField::Position>()) > 0 ? 1 : 0;
    fresh.push_back(&o);
  }
  ASSERT_GT(reused, 0); // else this test shows nothing
  tick(10);
  for (Object* o : fresh) EXPECT_EQ(o->transform().local_position().x, -1.0f);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenKilling, NoTweenIsStartedOnADestroyedTarget) {
  Object& gone = world.create_object("gone");
  world.destroy(gone);
  EXPECT_FALSE(tweens.scale(gone, {2.0f, 2.0f, 2.0f}, 1.0f).is_active());
  EXPECT_EQ(tweens.active_count(), 0u);
}

} // namespace
