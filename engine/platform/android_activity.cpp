/*
 * Forwards started intents to the bridge, which the header only forward-declares.
 */
#include "engine/platform/android_activity.h"

#include "engine/platform/android_bridge.h"

namespace wb {

void AndroidActivity::start_activity(const AndroidIntent& intent) const { m_bridge->start_activity(intent); }

} // namespace wb
