#include "parents/parents_classes.h"

#include "parents/connection_error.h"
#include "parents/native_share_controller.h"
#include "parents/parent_gate_script.h"
#include "parents/setting_panel.h"
#include "parents/settings_screen.h"

#include "engine/core/class_registry.h"

void RegisterParentsClasses(wb::ClassRegistry& registry) {
  registry.add<NativeShareController>("NativeShareController");
  registry.add<ParentGateScript>("ParentGateScript");
  registry.add<ConnectionError>("ConnectionError");
  registry.add<Settings_Screen>("Settings_Screen");
  registry.add<Setting_Panel>("Setting_Panel");
}
