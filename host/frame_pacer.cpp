#include "host/frame_pacer.h"

#include <cmath>

namespace wb::host {

FramePacer::FramePacer(int frames_per_second) { set_frame_rate(frames_per_second); }

void FramePacer::set_frame_rate(int frames_per_second) {
  m_rate = frames_per_second > 0 ? frames_per_second : k_default_frame_rate;
}

std::uint32_t FramePacer::wait_milliseconds(double now) const {
  double left = m_next_due - now;
  if (left <= 0.0) return 0;
  return static_cast<std::uint32_t>(std::ceil(left * 1000.0));
}

double FramePacer::begin_frame(double now) {
  double delta = m_last_frame < 0.0 ? period() : now - m_last_frame;
  m_last_frame = now;
  m_next_due += period();
  // A whole period or more behind: start the schedule again from now.
  if (m_next_due <= now) m_next_due = now + period();
  return delta;
}

} // namespace wb::host
