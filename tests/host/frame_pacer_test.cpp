#include "host/frame_pacer.h"

#include <gtest/gtest.h>

namespace wb::host {
namespace {

TEST(FramePacer, FramesFallDueOnAFixedScheduleAndWaitsAreWholeMilliseconds) {
  FramePacer pacer(50); // 20 ms frames
  EXPECT_TRUE(pacer.frame_due(0.0));
  EXPECT_DOUBLE_EQ(pacer.begin_frame(0.0), 0.02); // the first frame counts one period
  EXPECT_FALSE(pacer.frame_due(0.005));
  EXPECT_EQ(pacer.wait_milliseconds(0.005), 15u);
  EXPECT_EQ(pacer.wait_milliseconds(0.0195), 1u);
  // A frame run 3 ms late does not push the next one back: it is still due at 40 ms.
  EXPECT_NEAR(pacer.begin_frame(0.023), 0.023, 1e-12);
  EXPECT_EQ(pacer.wait_milliseconds(0.023), 17u);
  EXPECT_TRUE(pacer.frame_due(0.040));
}

TEST(FramePacer, AfterAStallTheScheduleStartsAgainInsteadOfCatchingUp) {
  FramePacer pacer(60);
  pacer.begin_frame(0.0);
  // A three-second video blocked the loop.
  EXPECT_NEAR(pacer.begin_frame(3.0), 3.0, 1e-12);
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

} // namespace
} // namespace wb::host
