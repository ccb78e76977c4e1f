/*
 * Passes the launch query to the bridge; its answer or exception reaches the caller unchanged.
 */
#include "engine/platform/android_package_manager.h"

#include "engine/platform/android_bridge.h"

namespace wb {

std::optional<AndroidIntent> AndroidPackageManager::get_launch_intent_for_package(std::string_view package) const {
  return m_bridge->launch_intent_for_package(package);
}

} // namespace wb
