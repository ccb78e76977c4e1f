/*
 * Enters the component classes of the parents' area in the registry, pairing each C++ type with a
 * string name; the headers above are needed because add takes the complete type as its template
 * argument.
 */
#include "parents/parents_classes.h"

#include "parents/child_lock_switch.h"
#include "parents/connection_error.h"
#include "parents/family_backup_screen.h"
#include "parents/family_restore_screen.h"
#include "parents/language_popup.h"
#include "parents/leave_the_app.h"
#include "parents/native_share_controller.h"
#include "parents/our_words_editor.h"
#include "parents/parent_gate_lockout.h"
#include "parents/parent_gate_script.h"
#include "parents/parents_info_popup.h"
#include "parents/report_card.h"
#include "parents/setting_panel.h"
#include "parents/setting_screen_old.h"
#include "parents/settings_screen.h"
#include "parents/worksheet_maker.h"

#include "engine/core/class_registry.h"

void RegisterParentsClasses(wb::ClassRegistry& registry) {
  // The strings are the names that scenes and templates use, so they have to stay as they are when
  // a C++ class is renamed. A new component of this area needs its header above and a line here
  // before templates can name it.
  registry.add<NativeShareController>("NativeShareController");
  registry.add<ParentGateScript>("ParentGateScript");
  registry.add<ParentGateLockout>("ParentGateLockout");
  registry.add<ConnectionError>("ConnectionError");
  registry.add<Settings_Screen>("Settings_Screen");
  registry.add<Setting_Panel>("Setting_Panel");
  registry.add<Setting_Screen_old>("Setting_Screen_old");
  registry.add<ParentsInfoPopup>("ParentsInfoPopup");
  registry.add<LanguagePopup>("LanguagePopup");
  registry.add<ReportCard>("ReportCard");
  registry.add<WorksheetMaker>("WorksheetMaker");
  registry.add<ChildLockSwitch>("ChildLockSwitch");
  registry.add<LeaveTheApp>("LeaveTheApp");
  registry.add<FamilyBackupScreen>("FamilyBackupScreen");
  registry.add<FamilyRestoreScreen>("FamilyRestoreScreen");
  registry.add<OurWordsEditor>("OurWordsEditor");
}
