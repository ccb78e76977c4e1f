#pragma once

#include "engine/core/math.h"

namespace wb {

// The landscape phone screen every layout is drawn for. Canvas scalers scale from it, and a
// window, a headless run or an input dispatch that is told no other size starts at it, so that an
// unscaled layout shows one layout unit a pixel.
inline constexpr Vec2 k_reference_screen{1136.0f, 640.0f};

} // namespace wb
