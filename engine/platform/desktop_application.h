#pragma once

#include "engine/platform/application.h"
#include "engine/time/frame_rate.h"

namespace wb {

// The real application service: flags and values that the host's frame loop reads. The package
// identifier is fixed when the engine is built (the WORDBLOOM_PACKAGE_ID build setting).
class DesktopApplication final : public Application {
public:
  // A phone display's rate, which the app's timings were made for: the window paces to it until
  // the app asks for another.
  static constexpr int k_default_frame_rate = k_frame_rate;

  void quit() override { m_quit_requested = true; }
  bool quit_requested() const override { return m_quit_requested; }
  void set_target_frame_rate(int frames_per_second) override { m_frame_rate = frames_per_second; }
  int target_frame_rate() const override { return m_frame_rate; }
  void set_display_sleep(DisplaySleep mode) override { m_display_sleep = mode; }
  DisplaySleep display_sleep() const override { return m_display_sleep; }
  void set_child_lock(bool on) override { m_child_lock = on; }
  bool child_lock() const override { return m_child_lock; }
  std::string package_identifier() const override;
  bool runs_in_editor() const override { return false; }

private:
  bool m_quit_requested = false;
  int m_frame_rate = k_default_frame_rate;
  DisplaySleep m_display_sleep = DisplaySleep::SystemSetting;
  bool m_child_lock = false;
};

} // namespace wb
