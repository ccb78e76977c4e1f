#pragma once

#include "engine/platform/display_sleep.h"

#include <string>

namespace wb {

// The running application as the app sees it. The app only records its wishes here (quit, frame
// rate, keep the display awake); the host reads them every frame and acts on them, so that the
// engine itself never touches a window or a device.
class Application {
public:
  virtual ~Application() = default;

  // Asks the host to end the app after the current frame. Calling it again changes nothing.
  virtual void quit() = 0;
  virtual bool quit_requested() const = 0;

  // Frames per second the host should pace to; 0 or less means the host's own choice.
  virtual void set_target_frame_rate(int frames_per_second) = 0;
  virtual int target_frame_rate() const = 0;

  virtual void set_display_sleep(DisplaySleep mode) = 0;
  virtual DisplaySleep display_sleep() const = 0;

  // While on, the host holds the device for a child: the window stays full screen, keeps the
  // keyboard to itself (the system's keys for leaving included, where the session lets it) and is
  // not minimised when it loses the focus. Off by default.
  virtual void set_child_lock(bool on) = 0;
  virtual bool child_lock() const = 0;

  // The identifier the app is published under; store links are built from it.
  virtual std::string package_identifier() const = 0;

  // True only when the app runs inside an engine editor; our desktop build never does.
  virtual bool runs_in_editor() const = 0;
};

} // namespace wb
