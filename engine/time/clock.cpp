#include "engine/time/clock.h"

#include <algorithm>

namespace wb {

void Clock::advance(double real_seconds) {
  real_seconds = std::max(0.0, real_seconds);
  m_realtime += real_seconds;
  m_unscaled_delta = std::min(real_seconds, m_max_delta);
  m_unscaled_time += m_unscaled_delta;
  m_delta = m_unscaled_delta * static_cast<double>(m_time_scale);
  m_time += m_delta;
  ++m_frame;
}

} // namespace wb
