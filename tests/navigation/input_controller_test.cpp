/*
 * Checks the gate that decides whether the player's input counts: timed locks, untimed locks and
 * the back key that passes through it. The gate is reached through static calls, so the fixture
 * opens it before and after a test to keep a lock from carrying over into the next one. Lock
 * lengths are measured in frames of the simulated clock, 60 to the second.
 */
#include "navigation/input_controller.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

using wb::test::AppWorld;

namespace {

struct InputGateTest : ::testing::Test {
  AppWorld app;
  void SetUp() override { InputController::EnableInput(); }
  void TearDown() override { InputController::EnableInput(); }
  // Frames until input is allowed again, up to a limit.
  int frames_until_allowed(int limit = 600) {
    // The frame of the lock call is not counted: a 0.5 s lock gives 30. A result of -1 means the
    // gate stayed shut for the whole limit.
    for (int i = 1; i <= limit; ++i) {
      app.frames(1);
      if (InputController::canInput()) return i;
    }
    return -1;
  }
};

} // namespace

TEST_F(InputGateTest, ALockEndsOnTheFirstFrameAtOrAfterItsTime) {
  InputController::DisableInputForDelay(0.5f);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(frames_until_allowed(), 30);
}

TEST_F(InputGateTest, TheMostRecentLockReplacesTheRunningOne) {
  // 2.5 s, then 1 s later 0.5 s: input returns 1.5 s after the first call.
  InputController::DisableInputForDelay(2.5f);
  // After these 60 frames the first lock has 1.5 s, or 90 frames, left; the 30 measured below show
  // that its timer no longer counts.
  app.frames(60);
  InputController::DisableInputForDelay(0.5f);
  EXPECT_EQ(frames_until_allowed(), 30);
  // A shorter lock replaced by a longer one lasts the longer one.
  InputController::DisableInputForDelay(0.2f);
  InputController::DisableInputForDelay(1.0f);
  EXPECT_EQ(frames_until_allowed(), 60);
}

TEST_F(InputGateTest, ZeroDelayLeavesInputAllowedWhenTheCallReturns) {
  InputController::DisableInputForDelay(0.0f);
  EXPECT_TRUE(InputController::canInput());
  InputController::DisableInputForDelay(-1.0f);
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(InputGateTest, EnableDuringALockAllowsAtOnceAndTheOldTimerNeverFires) {
  InputController::DisableInputForDelay(0.5f);
  InputController::EnableInput();
  EXPECT_TRUE(InputController::canInput());
  InputController::DisableInput(); // an untimed lock after the cancelled timer
  // 60 frames go well past frame 30, where the cancelled timer would have ended.
  app.frames(60);
  EXPECT_FALSE(InputController::canInput()) << "the cancelled 0.5 s timer must not re-enable";
}

TEST_F(InputGateTest, RealTimeLockIgnoresTheTimeScale) {
  // Scaled time now stands still, so a lock measured in it would never end and the count would be
  // -1.
  app.world().clock().set_time_scale(0.0f);
  InputController::DisableInputForDelay(0.5f);
  EXPECT_EQ(frames_until_allowed(), 30);
}

TEST_F(InputGateTest, BackKeyRaisesOnlyWhileInputIsAllowedAndIsNotRemembered) {
  InputController::Instance();
  int raised = 0;
  bool argument = true;
  auto id = InputController::OnBackButtonPressedEvent.subscribe([&](bool a) {
    ++raised;
    argument = a;
  });
  app.frames(1);
  app.engine->input().queue_back_key();
  app.frames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(argument);

  InputController::DisableInputForDelay(0.5f);
  app.engine->input().queue_back_key();
  app.frames(1);
  // The lock ends within these 40 frames, so a press that had been kept would be raised here and
  // make the count 2.
  app.frames(40);
  EXPECT_EQ(raised, 1) << "a press while locked is dropped, not queued";
  // The event outlives this test and the callback holds references to its locals, so it must be
  // removed before they go out of scope.
  InputController::OnBackButtonPressedEvent.unsubscribe(id);
}
