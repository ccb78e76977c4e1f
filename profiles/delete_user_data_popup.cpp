/*
 * Carries a confirmed deletion to the store and removes the child's row once the store's list no
 * longer holds the name. The list reread after the call decides the outcome, since OnDeleteXml's
 * result is not used here. Every way of closing goes through CloseStep, which obeys the input
 * gate.
 */
#include "profiles/delete_user_data_popup.h"

#include "audio/audio_manager.h"
#include "engine/core/world.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "profiles/child_name_form.h"
#include "profiles/multi_user_controller.h"

#include <algorithm>

void DeleteUserDataPopup::bind(wb::ClassBinder<DeleteUserDataPopup>& c) {
  c.field("NoteText", &DeleteUserDataPopup::NoteText);
  c.method("OnYesBtnClick", &DeleteUserDataPopup::OnYesBtnClick);
  c.method("OnNoBtnClick", &DeleteUserDataPopup::OnNoBtnClick);
  c.method("OnCloseBtnClick", &DeleteUserDataPopup::OnCloseBtnClick);
}

void DeleteUserDataPopup::OnYesBtnClick() {
  wb::Object* row = ObjToDelete.get();
  // Cleared before the store is called, so a second yes finds no row and returns without deleting
  // again.
  ObjToDelete.reset();
  MultiUserController* store = MultiUserController::Instance();
  if (!row || !store) return;
  const std::string name = row->name();
  store->OnDeleteXml(name);
  // The row goes only with its child: a deletion the store could not save keeps both.
  const std::vector<std::string> names = store->LoadCreatedUserDataFromAddUser();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    object().world().destroy(*row);
    CloseStep();
    return;
  }
  // Not deleted: the confirmation stays open and says why; no or close closes it.
  if (!ChildNameForm::ShowFailureIfAny(*this, NoteText)) CloseStep();
}

void DeleteUserDataPopup::OnNoBtnClick() { CloseStep(); }
void DeleteUserDataPopup::OnCloseBtnClick() { CloseStep(); }

void DeleteUserDataPopup::CloseStep() {
  if (!InputController::canInput()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  // False is enough here, as the gate was found open above; ChildNameForm::CloseTopPopup passes
  // true to close regardless.
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(false);
}
