#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace wb;

namespace {

constexpr double k_frame = 1.0 / 60.0;

struct Waiter : Component {
  std::uint64_t ended_on = 0;
  Sequence waits(float seconds) {
    co_await wait_seconds(seconds);
    ended_on = world().clock().frame_count();
  }
};

// Waits that fall exactly on a frame boundary at 60 frames a second. As floats, the longer ones
// are a little longer than written (4.3f is 4.3 + 1.9e-7, 8.1f is 8.1 + 3.8e-7): the one time
// tolerance must cover that, or the wait, the delayed call and the tween's delay slip a frame.
class FrameBoundaryTest : public ::testing::TestWithParam<float> {
protected:
  World world;
  Object& obj = world.create_object("o");
  Waiter& waiter = obj.add_component<Waiter>();

  std::uint64_t boundary() const { return static_cast<std::uint64_t>(std::lround(GetParam() * 60.0f)); }
  void run_past_boundary() {
    for (std::uint64_t i = 0; i < boundary() + 40; ++i) world.tick(k_frame);
  }
};

} // namespace

TEST_P(FrameBoundaryTest, WaitsDelayedCallsAndTweenDelaysEndOnTheFrameTheyFallOn) {
  waiter.start_sequence("waits", waiter.waits(GetParam()));
  std::uint64_t called_on = 0;
  waiter.invoke("call", GetParam(), [&] { called_on = world.clock().frame_count(); });
  std::uint64_t tween_done_on = 0;
  // Half a second of tween after the delay: done 30 frames after the boundary.
  world.tweens().move_local_axis(obj, Axis::X, 1.0f, 0.5f).delay(GetParam()).on_complete([&] {
    tween_done_on = world.clock().frame_count();
  });
  run_past_boundary();
  EXPECT_EQ(waiter.ended_on, boundary());
  EXPECT_EQ(called_on, boundary());
  EXPECT_EQ(tween_done_on, boundary() + 30);
}

INSTANTIATE_TEST_SUITE_P(Seconds, FrameBoundaryTest, ::testing::Values(0.3f, 1.2f, 4.3f, 8.1f, 15.95f));
