#include "profiles/edit_user_details.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "navigation/input_controller.h"
#include "profiles/child_name_form.h"
#include "profiles/multi_user_controller.h"

#include <algorithm>

namespace {
constexpr float k_rename_close_delay = 0.3f;
}

void EditUserDetails::bind(wb::ClassBinder<EditUserDetails>& c) {
  c.field("InputField", &EditUserDetails::InputField);
  c.field("AlreadyAddText", &EditUserDetails::AlreadyAddText);
  c.field("ConfirmButton", &EditUserDetails::ConfirmButton);
  c.field("NoteText", &EditUserDetails::NoteText);
  c.method("OnStartField", &EditUserDetails::OnStartField);
  c.method("OnInputFieldText", &EditUserDetails::OnInputFieldText);
  c.method("OnADDBtnClick", &EditUserDetails::OnADDBtnClick);
  c.method("OnCloseButtonPressed", &EditUserDetails::OnCloseButtonPressed);
}

void EditUserDetails::on_enable() {
  if (wb::InputField* field = InputField.get()) ChildNameForm::PrepareField(*field, *this, NoteText);
}

// The name is put in without a change notice: an untouched name is not an edit.
void EditUserDetails::on_start() {
  if (wb::Object* row = currentSelectObject.get()) currentChildName = row->name();
  if (wb::InputField* field = InputField.get()) field->set_text_without_notify(currentChildName);
  // Setting the text raised no notice, so the confirm button has to be brought in line with the
  // field here.
  OnStartField();
}

char32_t EditUserDetails::MyValidate(char32_t addedChar) const { return ChildNameForm::MyValidate(addedChar); }

void EditUserDetails::OnStartField() {
  ChildNameForm::ShowConfirmState(ConfirmButton.get(), ChildNameForm::TrimmedText(InputField.get()));
}

void EditUserDetails::OnInputFieldText(const std::string& /*text*/) { isUpdateText = true; }

void EditUserDetails::OnADDBtnClick(wb::Object* pressed) {
  if (!ChildNameForm::PressConfirm(pressed)) return;
  const std::string name = ChildNameForm::NameFromField(InputField.get());
  InputController::DisableInputForDelay(ChildNameForm::k_press_lock);
  MultiUserController* store = MultiUserController::Instance();
  if (!store || name.empty()) return;
  // The child's own name, typed again after an edit, is no new name: nothing to rename, and the
  // duplicate test would find the child itself.
  if (name != currentChildName) {
    if (!ChildNameForm::CheckShape(*this, NoteText, name)) return;
    if (store->IsStudentAddAlready(name)) {
      start_sequence("ShowAlreadyAdded" + std::to_string(m_messages++), ShowAlreadyAdded());
      return;
    }
    // A new name that could not be saved leaves the form open, with the name and the reason.
    if (!Rename(name)) return;
  }
  currentSelectObject.reset();
  invoke("Close", k_rename_close_delay, [] { ChildNameForm::CloseTopPopup(); });
}

// The row bears the new name before the store announces the change, so that the list finds it. If
// the store keeps the old name (its save failed), the row takes its old name back.
bool EditUserDetails::Rename(const std::string& name) {
  wb::Object* row = currentSelectObject.get();
  auto name_row = [row](const std::string& rowName) {
    if (!row) return;
    row->set_name(rowName);
    if (wb::Object* label = row->find_child("Text"))
      if (auto* text = label->get_component<wb::Text>()) text->set_text(rowName);
  };
  name_row(name);
  MultiUserController* store = MultiUserController::Instance();
  store->OnEditUserDetails(name, currentChildName);
  const std::vector<std::string> names = store->LoadCreatedUserDataFromAddUser();
  if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  name_row(currentChildName);
  ChildNameForm::ShowFailureIfAny(*this, NoteText);
  return false;
}

wb::Sequence EditUserDetails::ShowAlreadyAdded() {
  wb::log_debug("is this part called");
  if (wb::Object* note = NoteText.get()) note->set_active(false);
  if (wb::Object* message = AlreadyAddText.get()) message->set_active(true);
  co_await wb::wait_seconds(ChildNameForm::k_message_time);
  if (wb::Object* message = AlreadyAddText.get()) message->set_active(false);
  isUpdateText = false;
}

void EditUserDetails::OnCloseButtonPressed(wb::Object* pressed) {
  if (!ChildNameForm::PressClose(pressed)) return;
  invoke("Close", ChildNameForm::k_close_delay, [] { ChildNameForm::CloseTopPopup(); });
}
