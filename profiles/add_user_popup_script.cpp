#include "profiles/add_user_popup_script.h"

#include "app/game_ui_controller.h"
#include "effects/particle_spawner.h"
#include "navigation/input_controller.h"
#include "profiles/child_name_form.h"
#include "profiles/multi_user_controller.h"

void AddUserPopupScript::bind(wb::ClassBinder<AddUserPopupScript>& c) {
  c.field("InputField", &AddUserPopupScript::InputField);
  c.field("AlreadyAddText", &AddUserPopupScript::AlreadyAddText);
  c.field("ConfirmButton", &AddUserPopupScript::ConfirmButton);
  c.field("NoteText", &AddUserPopupScript::NoteText);
  c.method("OnStartField", &AddUserPopupScript::OnStartField);
  c.method("OnADDBtnClick", &AddUserPopupScript::OnADDBtnClick);
  c.method("OnCloseButtonPressed", &AddUserPopupScript::OnCloseButtonPressed);
}

void AddUserPopupScript::on_enable() {
  if (wb::InputField* field = InputField.get()) {
    ChildNameForm::PrepareField(*field, *this, NoteText);
    field->set_text("");
  }
  OnStartField();
}

char32_t AddUserPopupScript::MyValidate(char32_t addedChar) const { return ChildNameForm::MyValidate(addedChar); }

void AddUserPopupScript::OnStartField() {
  ChildNameForm::ShowConfirmState(ConfirmButton.get(), ChildNameForm::TrimmedText(InputField.get()));
}

void AddUserPopupScript::OnADDBtnClick(wb::Object* pressed) {
  if (!ChildNameForm::PressConfirm(pressed)) return;
  const std::string name = ChildNameForm::NameFromField(InputField.get());
  InputController::DisableInputForDelay(ChildNameForm::k_press_lock);
  MultiUserController* store = MultiUserController::Instance();
  // The button cannot be pressed without a name; a call from elsewhere adds nothing either.
  if (!store || name.empty() || !ChildNameForm::CheckShape(*this, NoteText, name)) return;
  if (store->IsStudentAddAlready(name)) {
    start_sequence("ShowAlreadyAdded" + std::to_string(m_messages++), ShowAlreadyAdded());
    return;
  }
  store->OnAddNewUser(name, true);
  // A child that could not be saved is not added: the form stays, with the name and the reason,
  // so that the parent can try again once the reason is gone.
  if (ChildNameForm::ShowFailureIfAny(*this, NoteText)) return;
  // Only a child the store really holds now is celebrated, over every screen but the form.
  if (store->IsStudentAddAlready(name)) {
    GameUIController* ui = GameUIController::Instance();
    ParticleSpawner::Celebrate(ui ? ui->UICanvas.get() : nullptr);
  }
  invoke("Close", ChildNameForm::k_close_delay, [] { ChildNameForm::CloseTopPopup(); });
}

// Each press has its message of its own; the first to end hides it.
wb::Sequence AddUserPopupScript::ShowAlreadyAdded() {
  if (wb::Object* note = NoteText.get()) note->set_active(false);
  if (wb::Object* message = AlreadyAddText.get()) message->set_active(true);
  co_await wb::wait_seconds(ChildNameForm::k_message_time);
  if (wb::Object* message = AlreadyAddText.get()) message->set_active(false);
  if (wb::InputField* field = InputField.get()) field->set_text("");
}

void AddUserPopupScript::OnCloseButtonPressed(wb::Object* pressed) {
  if (!ChildNameForm::PressClose(pressed)) return;
  invoke("Close", ChildNameForm::k_close_delay, [] { ChildNameForm::CloseTopPopup(); });
}
