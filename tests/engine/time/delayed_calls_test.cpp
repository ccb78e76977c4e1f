/*
 * Checks calls scheduled by name with a delay: the frame they run on, their order, and what
 * cancels them. The world runs due calls inside tick, and each recorded call appends its name and
 * frame number to one list, which shows order and timing together. Delays count game time, so at
 * 60 frames a second 0.5 s falls on frame 30.
 */
#include "engine/core/component.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wb;

namespace {
constexpr double k_frame = 1.0 / 60.0;
struct Host : Component {};

struct DelayedCallTest : ::testing::Test {
  World world;
  Object& obj = world.create_object("o");
  Host& host = obj.add_component<Host>();
  std::vector<std::string> calls;
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
  // The frame number is read when the call runs, not when it is scheduled; the name is captured by
  // value because the parameter is gone by then.
  std::function<void()> record(std::string what) {
    return [this, what] { calls.push_back(what + "@" + std::to_string(world.clock().frame_count())); };
  }
};
} // namespace

TEST_F(DelayedCallTest, RunsOnTheFrameItFallsDueInDueOrder) {
  host.invoke("late", 1.2f, record("late"));
  host.invoke("early", 0.5f, record("early"));
  EXPECT_TRUE(host.is_invoking("late"));
  frames(29);
  EXPECT_TRUE(calls.empty());
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"early@30"}));
  // These bring the count to 72, which is 1.2 s times 60.
  frames(42);
  EXPECT_EQ(calls, (std::vector<std::string>{"early@30", "late@72"}));
  EXPECT_FALSE(host.is_invoking("late"));
}

TEST_F(DelayedCallTest, CallsFallingDueTogetherRunInDueThenScheduleOrder) {
  host.invoke("b", 0.1f, record("b"));
  host.invoke("a", 0.05f, record("a"));
  host.invoke("c", 0.1f, record("c"));
  frames(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"a@3", "b@6", "c@6"}));
  calls.clear();
  // Ten frames have passed, so the single tick below is frame 11 for both calls.
  host.invoke("x", 0.1f, record("x"));
  host.invoke("y", 0.05f, record("y"));
  world.tick(0.2); // one long frame: both due, earlier due first
  EXPECT_EQ(calls, (std::vector<std::string>{"y@11", "x@11"}));
}

TEST_F(DelayedCallTest, CancelByNameCancelsEveryPendingCallOfIt) {
  host.invoke("x", 0.1f, record("x1"));
  host.invoke("x", 0.2f, record("x2"));
  host.invoke("y", 0.1f, record("y"));
  host.cancel_invoke("x");
  EXPECT_FALSE(host.is_invoking("x"));
  frames(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"y@6"}));
}

TEST_F(DelayedCallTest, SurvivesDeactivationButNotDestruction) {
  host.invoke("x", 0.1f, record("x"));
  // An inactive object's pending calls still run, so "x" is expected after six frames.
  obj.set_active(false);
  frames(6);
  EXPECT_EQ(calls.size(), 1u);
  obj.set_active(true);
  host.invoke("y", 0.1f, record("y"));
  world.destroy(obj);
  frames(10);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, ACallScheduledByACallWaitsForALaterFrame) {
  // The inner call is due at once but must wait for frame 2; otherwise a call that schedules
  // itself again without delay could keep one frame going for ever.
  host.invoke("first", 0.0f, [this] { host.invoke("second", 0.0f, record("second")); });
  frames(1);
  EXPECT_TRUE(calls.empty());
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"second@2"}));
}

TEST_F(DelayedCallTest, FollowsScaledTime) {
  // Each frame now adds 1/30 s of game time, so one second is reached after 30 frames instead of
  // 60.
  world.clock().set_time_scale(2.0f);
  host.invoke("x", 1.0f, record("x"));
  frames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"x@30"}));
}
