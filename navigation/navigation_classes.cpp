/*
 * Ties each navigation component class to a text name. Scenes and templates refer to these
 * strings, so changing one breaks the files that use it, even if the class stays the same.
 */
#include "navigation/navigation_classes.h"

#include "navigation/input_controller.h"
#include "navigation/popup_close_button.h"
#include "navigation/prespawed_screen.h"
#include "navigation/stack_manager.h"
#include "navigation/window_transition.h"

#include "engine/core/class_registry.h"

void RegisterNavigationClasses(wb::ClassRegistry& registry) {
  registry.add<StackManager>("StackManager");
  registry.add<PrespawedScreen>("PrespawedScreen");
  registry.add<WindowTransition>("WindowTransition");
  registry.add<PopupCloseButton>("PopupCloseButton");
  registry.add<InputController>("InputController");
}
