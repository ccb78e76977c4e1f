#include "app/app_classes.h"

#include "app/game_ui_controller.h"
#include "app/loading_screen.h"

#include "engine/core/class_registry.h"

void RegisterAppClasses(wb::ClassRegistry& registry) {
  registry.add<LoadingScreen>("LoadingScreen");
  registry.add<GameUIController>("GameUIController");
}
