/*
 * Checks how Clock turns the real length of a frame into game time: scaled, capped at a third of a
 * second, and with idle time exempt from the cap.
 */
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
  // A negative scale becomes zero, so game time cannot run backwards.
  c.set_time_scale(-1.0f);
  EXPECT_EQ(c.time_scale(), 0.0f);
}

TEST(Clock, TimeTheHostSleptWithNothingDueCountsInFullAndOnlyTheRestIsCapped) {
  struct Case {
    double real, idle, game;
  };
  // Idle time is held between zero and the frame's length, and the rest is capped: 5 s with 4 idle
  // gives 4 + 1/3, 1 s with 3 idle gives 1, and an idle of -1 counts as none.
  for (Case c : {Case{5.0, 5.0, 5.0}, Case{5.0, 0.0, 1.0 / 3.0}, Case{5.0, 4.0, 4.0 + 1.0 / 3.0}, Case{1.0, 3.0, 1.0},
                 Case{0.01, 0.0, 0.01}, Case{0.5, -1.0, 1.0 / 3.0}}) {
    SCOPED_TRACE(testing::Message() << c.real << " s, " << c.idle << " idle");
    Clock clock;
    clock.advance(c.real, c.idle);
    EXPECT_NEAR(clock.time(), c.game, 1e-9);
    EXPECT_NEAR(clock.realtime_since_startup(), c.real, 1e-9);
  }
}
