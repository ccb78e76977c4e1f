#pragma once

#include "engine/platform/android_intent.h"

#include <optional>
#include <string_view>

namespace wb {

class AndroidBridge;

// The device's package manager, reached from the current activity. A light handle: it stays
// valid as long as the bridge it came from is the installed one.
class AndroidPackageManager {
public:
  explicit AndroidPackageManager(AndroidBridge& bridge) : m_bridge(&bridge) {}

  // The intent that launches package when it is installed and launchable, nothing otherwise.
  // Throws AndroidException when the device's query fails.
  std::optional<AndroidIntent> get_launch_intent_for_package(std::string_view package) const;

private:
  AndroidBridge* m_bridge;
};

} // namespace wb
