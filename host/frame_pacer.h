#pragma once

#include "engine/platform/desktop_application.h"

#include <cstdint>

namespace wb::host {

// Keeps the window's frames at a target rate without spinning: the frame loop asks how long it may
// wait for input before the next frame is due, waits on the event queue that long, and marks each
// frame it runs. Frames are due on a fixed schedule, so waits rounded to whole milliseconds do not
// add up; after a long stall (a blocking video, a debugger) the schedule starts again from now
// instead of running the missed frames back to back.
//
// When the world has nothing due for longer than a frame, the pacer rests: no frame is due until
// that moment or until input wakes it, and the frame that ends the rest counts the time slept as
// idle, so that game time keeps up with the clock instead of being capped as a stall.
class FramePacer {
public:
  static constexpr int k_default_frame_rate = DesktopApplication::k_default_frame_rate;
  // What wait_milliseconds answers while nothing is due until input comes.
  static constexpr int k_wait_for_input = -1;

  // The time one frame stands for: all of it, and the part slept because nothing was due.
  struct FrameTime {
    double seconds = 0.0;
    double idle_seconds = 0.0;
  };

  // Times are seconds from any fixed start: the window passes SDL's clock, tests their own.
  explicit FramePacer(int frames_per_second = k_default_frame_rate);

  // A rate of 0 or less falls back to the default.
  void set_frame_rate(int frames_per_second);
  int frame_rate() const { return m_rate; }
  double period() const { return 1.0 / m_rate; }

  // Milliseconds to wait for input before the next frame is due at time now; 0 when it is due,
  // k_wait_for_input while resting with nothing due at all.
  int wait_milliseconds(double now) const;
  bool frame_due(double now) const { return now >= (m_resting ? m_wake_at : m_next_due); }
  // Marks a frame as run at time now.
  FrameTime begin_frame(double now);

  // After a frame: nothing is due for this many seconds from it (infinity: until input). A time
  // within the next period changes nothing, since that frame comes first.
  void rest(double seconds);
  // Input or a window event came: a rest ends, and the next frame comes on the regular schedule.
  void wake() { m_resting = false; }
  bool resting() const { return m_resting; }

private:
  int m_rate = k_default_frame_rate;
  double m_next_due = 0.0;
  double m_last_frame = -1.0;
  double m_wake_at = 0.0;
  bool m_resting = false;
  // A rest began after the last frame (it may have been ended early by wake()).
  bool m_rested = false;
};

} // namespace wb::host
