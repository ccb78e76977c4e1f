#pragma once

namespace wb {

// Whether the display may dim and sleep while the app runs. The host applies it every frame.
enum class DisplaySleep { SystemSetting, KeepAwake };

} // namespace wb
