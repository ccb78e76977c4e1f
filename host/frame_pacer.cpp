#include "host/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb::host {

FramePacer::FramePacer(int frames_per_second) { set_frame_rate(frames_per_second); }

void FramePacer::set_frame_rate(int frames_per_second) {
  m_rate = frames_per_second > 0 ? frames_per_second : k_default_frame_rate;
}

int FramePacer::wait_milliseconds(double now) const {
  double due = m_resting ? m_wake_at : m_next_due;
  if (std::isinf(due)) return k_wait_for_input;
  double left = due - now;
  if (left <= 0.0) return 0;
  return static_cast<int>(std::min(std::ceil(left * 1000.0), static_cast<double>(std::numeric_limits<int>::max())));
}

FramePacer::FrameTime FramePacer::begin_frame(double now) {
  FrameTime time;
  time.seconds = m_last_frame < 0.0 ? period() : now - m_last_frame;
  // Time past the planned end of a rest is a stall like any other and not counted as idle.
  if (m_rested) time.idle_seconds = std::clamp(m_wake_at - m_last_frame, 0.0, time.seconds);
  m_last_frame = now;
  m_resting = false;
  m_rested = false;
  m_next_due += period();
  // A whole period or more behind: start the schedule again from now.
  if (m_next_due <= now) m_next_due = now + period();
  return time;
}

void FramePacer::rest(double seconds) {
  if (m_last_frame < 0.0 || !(seconds > 0.0)) return;
  double wake_at = m_last_frame + seconds;
  if (wake_at <= m_next_due) return;
  m_wake_at = wake_at;
  m_resting = true;
  m_rested = true;
}

} // namespace wb::host
