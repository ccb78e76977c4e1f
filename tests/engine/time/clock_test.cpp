#include "engine/time/clock.h"

#include <gtest/gtest.h>

using namespace wb;

TEST(Clock, ScalesGameTimeCapsLongFramesAndCountsRealTime) {
  Clock c;
  c.advance(1.0 / 60);
  EXPECT_EQ(c.frame_count(), 1u);
  EXPECT_NEAR(c.time(), 1.0 / 60, 1e-12);
  c.set_time_scale(0.5f);
  c.advance(0.1);
  EXPECT_NEAR(c.delta_time(), 0.05f, 1e-6f);
  EXPECT_NEAR(c.unscaled_delta_time(), 0.1f, 1e-6f);
  // A five-second stall (a blocking video) moves game time by the cap only.
  c.set_time_scale(1.0f);
  double before = c.time();
  c.advance(5.0);
  EXPECT_NEAR(c.time() - before, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(c.realtime_since_startup(), 1.0 / 60 + 0.1 + 5.0, 1e-9);
  c.set_time_scale(-1.0f);
  EXPECT_EQ(c.time_scale(), 0.0f);
}
