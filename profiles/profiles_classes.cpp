/*
 * Ties each component class to the text under which the registry knows it; scenes refer to that
 * text, so changing a string here breaks those that still carry the old one.
 */
#include "profiles/profiles_classes.h"

#include "profiles/add_edit_user_pop_up.h"
#include "profiles/add_user_popup_script.h"
#include "profiles/delete_user_data_popup.h"
#include "profiles/edit_user_details.h"
#include "profiles/multi_user_controller.h"

#include "engine/core/class_registry.h"

void RegisterProfilesClasses(wb::ClassRegistry& registry) {
  registry.add<MultiUserController>("MultiUserController");
  registry.add<AddUserPopupScript>("AddUserPopupScript");
  registry.add<EditUserDetails>("EditUserDetails");
  registry.add<AddEditUserPopUp>("AddEditUserPopUp");
  registry.add<DeleteUserDataPopup>("DeleteUserDataPopup");
}
