/*
 * Moves the clocks on by one frame at a time and turns a future moment into the real seconds left
 * until it.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <limits>

namespace wb {

void Clock::advance(double real_seconds, double idle_seconds) {
  real_seconds = std::max(0.0, real_seconds);
  idle_seconds = std::clamp(idle_seconds, 0.0, real_seconds);
  m_realtime += real_seconds;
  // With a cap of 0.25, a frame of 2 seconds with 1.5 idle counts as 1.5 + min(0.5, 0.25) = 1.75.
  m_unscaled_delta = idle_seconds + std::min(real_seconds - idle_seconds, m_max_delta);
  m_unscaled_time += m_unscaled_delta;
  m_delta = m_unscaled_delta * static_cast<double>(m_time_scale);
  m_time += m_delta;
  ++m_frame;
}

double Clock::real_seconds_until(double game_moment) const {
  double left = game_moment - m_time - k_time_epsilon;
  if (left <= 0.0) return 0.0;
  if (m_time_scale <= 0.0f) return std::numeric_limits<double>::infinity();
  return left / static_cast<double>(m_time_scale);
}

double Clock::real_seconds_until_realtime(double moment) const {
  return std::max(0.0, moment - m_realtime - k_time_epsilon);
}

} // namespace wb
