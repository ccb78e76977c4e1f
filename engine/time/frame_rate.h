#pragma once

namespace wb {

// The rate the app's frames are made at, in the window and in the headless runner alike: the
// frame pacer's target, the simulated clock's step, and what the screens' frame counts assume.
inline constexpr int k_frame_rate = 60;

} // namespace wb
