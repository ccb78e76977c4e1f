#pragma once

#include <cstdint>

namespace wb {

// Frame time. Game time is scaled and each frame's share of it is capped, so a long stall (a
// blocking video, a debugger) does not make everything jump; the real-time clock is neither
// scaled nor capped. The host feeds measured frame times, the headless runner and tests fixed ones.
class Clock {
public:
  // The one tolerance of every wait, delayed call and tween delay. Frame times are sums of binary
  // fractions and waits are float seconds, so a moment that falls exactly on a frame boundary can
  // come out a hair after the sum of the frames before it; it must not slip to the next frame. A
  // microsecond covers a float's rounding of any wait up to 16 seconds and is far below a frame.
  static constexpr double k_time_epsilon = 1e-6;
  static bool reached(double now, double moment) { return now + k_time_epsilon >= moment; }

  // Runs a frame of real_seconds. Of those, idle_seconds (no more than real_seconds) are time the
  // host knowingly slept because nothing was due: they count in full, while the rest of a long
  // frame is capped as a stall is.
  void advance(double real_seconds, double idle_seconds = 0.0);

  // Real seconds from now until game time reaches moment: 0 once it has, infinity while the time
  // scale stands at 0.
  double real_seconds_until(double game_moment) const;
  // Real seconds from now until the real-time clock reaches moment; 0 once it has.
  double real_seconds_until_realtime(double moment) const;

  double time() const { return m_time; }
  float delta_time() const { return static_cast<float>(m_delta); }
  double unscaled_time() const { return m_unscaled_time; }
  float unscaled_delta_time() const { return static_cast<float>(m_unscaled_delta); }
  double realtime_since_startup() const { return m_realtime; }
  uint64_t frame_count() const { return m_frame; }

  float time_scale() const { return m_time_scale; }
  void set_time_scale(float scale) { m_time_scale = scale < 0.0f ? 0.0f : scale; }
  double maximum_delta() const { return m_max_delta; }
  void set_maximum_delta(double seconds) { m_max_delta = seconds; }

  // Frames per second the host paces to; -1 lets the host choose.
  int target_frame_rate() const { return m_target_frame_rate; }
  void set_target_frame_rate(int fps) { m_target_frame_rate = fps; }

private:
  double m_time = 0.0;
  double m_delta = 0.0;
  double m_unscaled_time = 0.0;
  double m_unscaled_delta = 0.0;
  double m_realtime = 0.0;
  uint64_t m_frame = 0;
  float m_time_scale = 1.0f;
  double m_max_delta = 1.0 / 3.0;
  int m_target_frame_rate = -1;
};

} // namespace wb
