#pragma once

#include "engine/platform/application.h"

#include <string>
#include <utility>

namespace wb {

// Application service for tests: counts quit requests and lets a test choose the package
// identifier and whether the app pretends to run inside an editor.
class FakeApplication final : public Application {
public:
  void quit() override { ++m_quit_count; }
  bool quit_requested() const override { return m_quit_count > 0; }
  int quit_count() const { return m_quit_count; }

  void set_target_frame_rate(int frames_per_second) override { m_frame_rate = frames_per_second; }
  int target_frame_rate() const override { return m_frame_rate; }
  void set_display_sleep(DisplaySleep mode) override { m_display_sleep = mode; }
  DisplaySleep display_sleep() const override { return m_display_sleep; }
  void set_child_lock(bool on) override { m_child_lock = on; }
  bool child_lock() const override { return m_child_lock; }

  std::string package_identifier() const override { return m_package_identifier; }
  void set_package_identifier(std::string identifier) { m_package_identifier = std::move(identifier); }
  bool runs_in_editor() const override { return m_in_editor; }
  void set_runs_in_editor(bool in_editor) { m_in_editor = in_editor; }

private:
  int m_quit_count = 0;
  int m_frame_rate = 0;
  DisplaySleep m_display_sleep = DisplaySleep::SystemSetting;
  bool m_child_lock = false;
  std::string m_package_identifier = "app.wordbloom.test";
  bool m_in_editor = false;
};

} // namespace wb
