/*
 * Forwards window open and close requests to WindowTransition and resets a screen's placement.
 */
#include "navigation/extention_menthods.h"

#include "navigation/stack_manager.h"
#include "navigation/window_transition.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

bool ExtentionMenthods::OnWindowSpawned(wb::Object* thisWindow) {
  WindowTransition* transition = thisWindow ? thisWindow->get_component<WindowTransition>() : nullptr;
  if (!transition) return false;
  transition->OnWindowSpawn();
  return true;
}

bool ExtentionMenthods::OnWindowDepawned(wb::Object* thisWindow) {
  // A window already destroyed must not cost another screen its place on the stack.
  if (!thisWindow || thisWindow->is_destroyed()) return false;
  WindowTransition* transition = thisWindow->get_component<WindowTransition>();
  if (!transition) return false;
  transition->OnWindowDespawn();
  // Reached only when a close animation was started, so a window without WindowTransition has to
  // be popped by its caller.
  if (StackManager* stack = StackManager::Instance()) stack->PopScreeen();
  return true;
}

void ExtentionMenthods::ResetRectTransform(wb::Object* thisObject) {
  if (!thisObject) return;
  thisObject->transform().set_local_position({0.0f, 0.0f, 0.0f});
  thisObject->transform().set_local_scale({1.0f, 1.0f, 1.0f});
  // An object without a RectTransform gets only the position and scale reset.
  if (auto* rect = thisObject->get_component<wb::RectTransform>()) {
    rect->set_offset_min({0.0f, 0.0f});
    rect->set_offset_max({0.0f, 0.0f});
  }
}
