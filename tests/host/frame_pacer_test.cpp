#include "host/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace wb::host {
namespace {

TEST(FramePacer, FramesFallDueOnAFixedScheduleAndWaitsAreWholeMilliseconds) {
  FramePacer pacer(50); // 20 ms frames
  EXPECT_TRUE(pacer.frame_due(0.0));
  EXPECT_DOUBLE_EQ(pacer.begin_frame(0.0).seconds, 0.02); // the first frame counts one period
  EXPECT_FALSE(pacer.frame_due(0.005));
  EXPECT_EQ(pacer.wait_milliseconds(0.005), 15);
  EXPECT_EQ(pacer.wait_milliseconds(0.0195), 1);
  // A frame run 3 ms late does not push the next one back: it is still due at 40 ms.
  EXPECT_NEAR(pacer.begin_frame(0.023).seconds, 0.023, 1e-12);
  EXPECT_EQ(pacer.wait_milliseconds(0.023), 17);
  EXPECT_TRUE(pacer.frame_due(0.040));
}

TEST(FramePacer, AfterAStallTheScheduleStartsAgainInsteadOfCatchingUp) {
  FramePacer pacer(60);
  pacer.begin_frame(0.0);
  // A three-second video blocked the loop.
  EXPECT_NEAR(pacer.begin_frame(3.0).seconds, 3.0, 1e-12);
  EXPECT_FALSE(pacer.frame_due(3.0 + 0.5 / 60.0));
  EXPECT_TRUE(pacer.frame_due(3.0 + 1.0 / 60.0));
}

TEST(FramePacer, ARateOfZeroOrLessMeansTheDefault) {
  FramePacer pacer(30);
  pacer.set_frame_rate(0);
  EXPECT_EQ(pacer.frame_rate(), FramePacer::k_default_frame_rate);
  pacer.set_frame_rate(-1);
  EXPECT_EQ(pacer.frame_rate(), 60);
}

TEST(FramePacer, RestsUntilTheDueMomentAndCountsTheSleepAsIdle) {
  FramePacer pacer(50);
  pacer.begin_frame(0.0);
  pacer.rest(2.0);
  EXPECT_TRUE(pacer.resting());
  EXPECT_FALSE(pacer.frame_due(0.02)); // the regular frame does not come
  EXPECT_EQ(pacer.wait_milliseconds(0.02), 1980);
  EXPECT_TRUE(pacer.frame_due(2.0));
  // Woken a millisecond late: that millisecond is a stall like any other, not idle time.
  FramePacer::FrameTime time = pacer.begin_frame(2.001);
  EXPECT_NEAR(time.seconds, 2.001, 1e-12);
  EXPECT_NEAR(time.idle_seconds, 2.0, 1e-12);
  EXPECT_FALSE(pacer.resting());
  EXPECT_TRUE(pacer.frame_due(2.021));
  EXPECT_EQ(pacer.begin_frame(2.021).idle_seconds, 0.0);
}

TEST(FramePacer, WithNothingDueItWaitsForInputAndTheFrameInputBringsIsIdleThroughout) {
  FramePacer pacer(60);
  pacer.begin_frame(0.0);
  pacer.rest(std::numeric_limits<double>::infinity());
  EXPECT_EQ(pacer.wait_milliseconds(1.0), FramePacer::k_wait_for_input);
  EXPECT_FALSE(pacer.frame_due(100.0));
  pacer.wake();
  EXPECT_TRUE(pacer.frame_due(7.5));
  FramePacer::FrameTime time = pacer.begin_frame(7.5);
  EXPECT_NEAR(time.seconds, 7.5, 1e-12);
  EXPECT_NEAR(time.idle_seconds, 7.5, 1e-12);
}

TEST(FramePacer, ARestThatEndsBeforeTheNextFrameOrInputSoonAfterAFrameKeepsTheSchedule) {
  FramePacer pacer(50);
  pacer.begin_frame(0.0);
  for (double seconds : {0.0, 0.01, 0.02}) {
    pacer.rest(seconds);
    EXPECT_FALSE(pacer.resting()) << seconds;
  }
  pacer.rest(2.0);
  pacer.wake(); // input 5 ms after the frame: the next frame still keeps its slot
  EXPECT_FALSE(pacer.frame_due(0.005));
  EXPECT_TRUE(pacer.frame_due(0.02));
}

} // namespace
} // namespace wb::host
