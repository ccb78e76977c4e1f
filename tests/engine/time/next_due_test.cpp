/*
 * Checks next_due_in, which tells how many real seconds may pass before the world needs a frame:
 * zero means at once, infinity means nothing is pending. A component that has not had its first
 * frame is itself due, so most tests run one frame first, then add a single kind of work and read
 * the answer. The last test feeds the answer back into tick, as a host that slept through the wait
 * would.
 */
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace wb;

namespace {

constexpr double k_frame = 1.0 / 60.0;
// Infinity equals itself, so the tests can compare with it exactly.
constexpr double k_never = std::numeric_limits<double>::infinity();
// Waits measure from the frame they were set on, less the clock's tolerance.
constexpr double k_tolerance = 1e-5;

// Has no per-frame step, so after its first frame it leaves the world with nothing to do.
struct Host : Component {};

// A component with a per-frame step that says itself when it has work.
struct Busy : Component {
  bool busy = true;
  int updates = 0;
  // Lets a test take the work away while the component stays enabled and its object active.
  bool needs_update() const override { return busy; }

protected:
  void on_update() override { ++updates; }
};

Sequence wait_game(float seconds) { co_await wait_seconds(seconds); }
Sequence wait_real(float seconds) { co_await wait_realtime(seconds); }
Sequence wait_frame() { co_await next_frame(); }
Sequence wait_end() { co_await end_of_frame(); }
// The condition never holds, so this sequence keeps waiting for as long as its world runs it.
Sequence wait_never() {
  co_await wait_until([] { return false; });
}
// The vector is kept by pointer across the wait, so it must live until the sequence has finished.
Sequence record_after(float seconds, std::vector<std::string>* out) {
  co_await wait_seconds(seconds);
  out->push_back("sequence");
}

void run_frames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.tick(k_frame);
}

struct NextDueTest : ::testing::Test {
  World world;
  Host& host = world.create_object("o").add_component<Host>();
  void frames(int n) { run_frames(world, n); }
};

} // namespace

TEST_F(NextDueTest, AComponentWaitingForItsFirstFrameIsDueAndNothingElseEverIs) {
  EXPECT_EQ(world.next_due_in(), 0.0);
  frames(1);
  EXPECT_EQ(world.next_due_in(), k_never);
}

TEST_F(NextDueTest, SequencesAndDelayedCallsAreDueWhenTheirWaitsEnd) {
  struct Case {
    const char* what;
    // The host is passed in because each case runs in a world of its own.
    std::function<void(Host&)> schedule;
    double due;
  };
  const std::vector<Case> cases = {
      {"delayed call", [](Host& h) { h.invoke("call", 2.0f, [] {}); }, 2.0},
      {"wait for game seconds", [](Host& h) { h.start_sequence("s", wait_game(1.5f)); }, 1.5},
      {"wait for real seconds", [](Host& h) { h.start_sequence("s", wait_real(0.5f)); }, 0.5},
      {"next frame", [](Host& h) { h.start_sequence("s", wait_frame()); }, 0.0},
      {"end of frame", [](Host& h) { h.start_sequence("s", wait_end()); }, 0.0},
      {"condition, asked every frame", [](Host& h) { h.start_sequence("s", wait_never()); }, 0.0},
      {"the earlier of a call and a wait",
       [](Host& h) {
         // The longer call is scheduled first, so the answer must come from comparing the two, not
         // from taking whichever was added first.
         h.invoke("call", 3.0f, [] {});
         h.start_sequence("s", wait_game(1.0f));
       },
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case: the condition that never holds would otherwise keep the answer
    // at zero for the cases after it.
    World w;
    Host& h = w.create_object("o").add_component<Host>();
    run_frames(w, 1);
    c.schedule(h);
    EXPECT_NEAR(w.next_due_in(), c.due, k_tolerance);
    // Waits under a second are left out, since the 0.5 s one would be over after the next 30
    // frames and those due every frame have nothing to count down.
    if (c.due < 1.0) continue;
    // Half a second of frames later, half a second less.
    run_frames(w, 30);
    EXPECT_NEAR(w.next_due_in(), c.due - 0.5, k_tolerance);
  }
}

TEST_F(NextDueTest, GameTimeWaitsAreMeasuredInRealSecondsThroughTheTimeScale) {
  frames(1);
  host.invoke("call", 2.0f, [] {});
  world.clock().set_time_scale(0.5f);
  // Two game seconds at half speed take 2 / 0.5 = 4 real seconds.
  EXPECT_NEAR(world.next_due_in(), 4.0, k_tolerance);
  world.clock().set_time_scale(0.0f);
  // With game time standing still the call is never reached, so it no longer asks for a frame.
  EXPECT_EQ(world.next_due_in(), k_never);
  // The real-time clock runs on while game time stands still.
  host.start_sequence("real", wait_real(0.5f));
  EXPECT_NEAR(world.next_due_in(), 0.5, k_tolerance);
}

TEST_F(NextDueTest, TweensKeepEveryFrameDueFromTheirDelayToTheirEnd) {
  frames(1);
  world.tweens().scale(host.object(), {2.0f, 2.0f, 2.0f}, 0.5f).delay(0.5f);
  // The tween asks for frames during its delay as well, unlike a delayed call, which lets the host
  // sleep.
  EXPECT_EQ(world.next_due_in(), 0.0);
  frames(30); // the delay
  EXPECT_EQ(world.next_due_in(), 0.0);
  // The half-second tween needs 30 frames after its delay; one more leaves room for its end.
  frames(31);
  EXPECT_EQ(world.next_due_in(), k_never);
}

TEST_F(NextDueTest, AComponentWithAPerFrameStepIsDueWhileItSaysItHasWork) {
  Busy& busy = world.create_object("busy").add_component<Busy>();
  frames(1);
  EXPECT_EQ(world.next_due_in(), 0.0);
  // The component's own answer, its enabled flag and its object's active state are tried in turn,
  // with the one before restored each time, so each is shown to be enough alone.
  busy.busy = false;
  EXPECT_EQ(world.next_due_in(), k_never);
  busy.busy = true;
  busy.set_enabled(false);
  EXPECT_EQ(world.next_due_in(), k_never);
  busy.set_enabled(true);
  busy.object().set_active(false);
  EXPECT_EQ(world.next_due_in(), k_never);
}

TEST_F(NextDueTest, ADestructionWaitingForTheEndOfTheFrameIsDue) {
  Object& doomed = world.create_object("doomed");
  frames(1);
  // The removal is completed by the next frame, so the world must ask for that frame even with
  // nothing else pending.
  world.destroy(doomed);
  EXPECT_EQ(world.next_due_in(), 0.0);
  frames(1);
  EXPECT_EQ(world.next_due_in(), k_never);
}

// The host sleeps through the whole wait and then runs a single frame: that frame must reach the
// due moment, although a frame that long would otherwise be capped as a stall.
TEST_F(NextDueTest, OneFrameAfterSleepingThroughTheWaitRunsWhatFellDue) {
  frames(1);
  std::vector<std::string> ran;
  host.invoke("call", 5.0f, [&] { ran.push_back("call"); });
  host.start_sequence("s", record_after(5.0f, &ran));
  const double rest = world.next_due_in();
  // The wait is given both as the frame's length and as idle time, which the cap does not touch.
  // Without the second argument game time would move by a third of a second and neither would run.
  world.tick(rest, rest);
  // Both fall due in the same frame, and the sequence runs first although the call was scheduled
  // before it.
  EXPECT_EQ(ran, (std::vector<std::string>{"sequence", "call"}));
  EXPECT_EQ(world.next_due_in(), k_never);
}
