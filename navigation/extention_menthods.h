#pragma once

namespace wb {
class Object;
}

// Shared steps for placing screens and running their window animations.
class ExtentionMenthods {
public:
  // Runs the window's open animation if it has one; false when it has none.
  static bool OnWindowSpawned(wb::Object* thisWindow);
  // Runs the window's close animation and pops the top of the screen stack, whatever is on top;
  // false (and no pop) when the window is gone or has no window animation.
  static bool OnWindowDepawned(wb::Object* thisWindow);
  // Local position zero, scale one and no size offsets, so that a screen anchored to its
  // parent's edges fills the parent exactly.
  static void ResetRectTransform(wb::Object* thisObject);
};
