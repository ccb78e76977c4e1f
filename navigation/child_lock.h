#pragma once

#include "engine/core/event.h"

// The child lock, a switch of this device (not of a child), off by default. While it is on the
// window holds the full screen and the keyboard, back on the home screen and closing the window
// open the parents' gate instead of quitting, and the play screen is left only by its slider; the
// app ends through "Leave the app" behind the gate, or when the system ends it.
class ChildLock {
public:
  static bool IsOn();
  // Stores the switch, saves the preferences at once and tells the host.
  static void Set(bool on);
  // Tells the host the stored switch; run when the app starts.
  static void Apply();

  // Raised with the new state whenever the switch changes.
  static inline wb::Event<bool> onChildLockChange;
};
