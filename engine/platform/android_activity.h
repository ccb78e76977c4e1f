#pragma once

#include "engine/platform/android_intent.h"
#include "engine/platform/android_package_manager.h"

namespace wb {

class AndroidBridge;

// The app's current Android activity: the starting point of every call into the Android side.
// A light handle that stays valid as long as the bridge it came from is the installed one.
class AndroidActivity {
public:
  explicit AndroidActivity(AndroidBridge& bridge) : m_bridge(&bridge) {}

  AndroidPackageManager get_package_manager() const { return AndroidPackageManager(*m_bridge); }
  // Hands the intent to the system and returns at once; nothing comes back.
  void start_activity(const AndroidIntent& intent) const;

  AndroidBridge& bridge() const { return *m_bridge; }

private:
  AndroidBridge* m_bridge;
};

} // namespace wb
