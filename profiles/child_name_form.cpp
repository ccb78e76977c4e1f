/*
 * Runs the steps the name forms share, from typed character to stored name. PrepareField filters
 * the field as it is typed in, NameFromField trims and composes the text, and CheckShape tests the
 * whole name before the store is asked. ShowNote is the one way a reason reaches the parent,
 * whether from the field, the shape test or the store. Nothing here keeps state; the form, field
 * and note are passed in.
 */
#include "profiles/child_name_form.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "engine/core/text.h"
#include "engine/core/translation.h"
#include "engine/ui/text.h"
#include "navigation/button_press.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "profiles/child_name_rule.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

namespace ChildNameForm {

char32_t MyValidate(char32_t addedChar) { return ChildNameRule::IsNameCharacter(addedChar) ? addedChar : U'\0'; }

void PrepareField(wb::InputField& field, wb::Component& form, const wb::Ref<wb::Object>& note) {
  field.set_character_limit(k_character_limit);
  // The validator lives in the field, so it holds the form by reference and not by pointer: once
  // the form is gone the character is still refused, only without a note.
  field.set_validator([form_ref = form.ref_as<wb::Component>(), note](std::u32string_view, size_t, char32_t c) {
    const char32_t kept = MyValidate(c);
    if (kept == U'\0')
      if (wb::Component* shown = form_ref.get()) ShowNote(*shown, note, wb::tr(k_refused_character_note));
    return kept;
  });
}

std::string NameFromField(const wb::InputField* field) { return ChildNameRule::Composed(TrimmedText(field)); }

// An empty name passes here, so a caller has to stop on it separately, as the rename form does.
bool CheckShape(wb::Component& form, const wb::Ref<wb::Object>& note, const std::string& name) {
  // Reserved names are told as taken, by the duplicate test.
  if (name.empty() || ChildNameRule::IsUsable(name) || ChildNameRule::IsReserved(name)) return true;
  ShowNote(form, note, k_misplaced_joiner_note);
  return false;
}

std::string TrimmedText(const wb::InputField* field) {
  return field ? std::string(wb::trim(field->text())) : std::string();
}

void ShowConfirmState(wb::Button* confirm, const std::string& trimmedText) {
  if (!confirm) return;
  const bool usable = !trimmedText.empty();
  // Judged on trimmed text, so a field of spaces alone leaves the button off.
  confirm->set_interactable(usable);
  if (wb::Object* label = confirm->object().find_child("Text"))
    if (auto* text = label->get_component<wb::Text>()) text->set_outline(usable);
}

namespace {
void click_and_animate(wb::Object* pressed) {
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance(); animations && pressed)
    animations->Object_Scale_Animation(pressed);
}
} // namespace

bool PressConfirm(wb::Object* pressed) {
  if (!InputController::canInput()) return false;
  // Any confirm press ends the first-time hints, whatever becomes of the name.
  StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, 1);
  click_and_animate(pressed);
  return true;
}

bool PressClose(wb::Object* pressed) { return PressButton(pressed); }

void ShowNote(wb::Component& form, const wb::Ref<wb::Object>& note, const std::string& text) {
  wb::Object* shown = note.get();
  if (!shown) return;
  if (auto* label = shown->get_component<wb::Text>()) label->set_text(text);
  shown->set_active(true);
  if (wb::Object* panel = shown->parent())
    if (wb::Object* taken = panel->find_child("AlreadyAddText")) taken->set_active(false);
  // The older timer has to go first: with notes shown at 0 s and 2 s, it would hide the second at
  // 3 s instead of 5 s.
  form.cancel_invoke("HideNote");
  form.invoke("HideNote", k_note_time, [note] {
    if (wb::Object* hidden = note.get()) hidden->set_active(false);
  });
}

bool ShowFailureIfAny(wb::Component& form, const wb::Ref<wb::Object>& note) {
  MultiUserController* store = MultiUserController::Instance();
  std::optional<std::string> failure = store ? store->TakeFailureForParents() : std::nullopt;
  if (!failure) return false;
  ShowNote(form, note, *failure);
  return true;
}

void CloseTopPopup() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

} // namespace ChildNameForm
