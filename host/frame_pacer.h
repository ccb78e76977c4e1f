#pragma once

#include "engine/platform/desktop_application.h"

#include <cstdint>

namespace wb::host {

// Keeps the window's frames at a target rate without spinning: the frame loop asks how long it may
// wait for input before the next frame is due, waits on the event queue that long, and marks each
// frame it runs. Frames are due on a fixed schedule, so waits rounded to whole milliseconds do not
// add up; after a long stall (a blocking video, a debugger) the schedule starts again from now
// instead of running the missed frames back to back.
class FramePacer {
public:
  static constexpr int k_default_frame_rate = DesktopApplication::k_default_frame_rate;

  // Times are seconds from any fixed start: the window passes SDL's clock, tests their own.
  explicit FramePacer(int frames_per_second = k_default_frame_rate);

  // A rate of 0 or less falls back to the default.
  void set_frame_rate(int frames_per_second);
  int frame_rate() const { return m_rate; }
  double period() const { return 1.0 / m_rate; }

  // Milliseconds to wait for input before the next frame is due at time now; 0 when it is due.
  std::uint32_t wait_milliseconds(double now) const;
  bool frame_due(double now) const { return now >= m_next_due; }
  // Marks a frame as run at time now and returns the seconds since the previous one.
  double begin_frame(double now);

private:
  int m_rate = k_default_frame_rate;
  double m_next_due = 0.0;
  double m_last_frame = -1.0;
};

} // namespace wb::host
