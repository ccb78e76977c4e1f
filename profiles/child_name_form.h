#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

#include <string>

// What the add form and the rename form share: the character rule, the name limit, the rule for
// the confirm button, and the press of the confirm and close buttons.
namespace ChildNameForm {

// A name is also a file name: it stays short. Room for the longest names families give
// ("Zoë Anne-Marie O'Brien José"), and at four bytes a character well inside ChildNameRule's limit.
constexpr int k_character_limit = 40;
constexpr float k_press_lock = 0.5f;
constexpr float k_close_delay = 0.4f;
constexpr float k_message_time = 1.0f;

// The notes for a parent when the form will not take what was typed.
constexpr const char* k_refused_character_note = wb::tr_noop("Names use letters, digits, spaces, - and '.");
constexpr const char* k_misplaced_joiner_note = "A - or ' goes between two letters.";

// Letters of any script with their marks, the digits, the space, the hyphen and the apostrophe
// pass (ChildNameRule::IsNameCharacter); any other character is refused (the null character).
// Pasted text comes through here one character at a time, like typed text.
char32_t MyValidate(char32_t addedChar);
// Gives the field the character rule and the limit, so that no longer or other name can be typed
// or pasted into it; a refused character shows the form's note instead of vanishing unseen.
void PrepareField(wb::InputField& field, wb::Component& form, const wb::Ref<wb::Object>& note);
// The name the field holds, as it is stored: without white space at either end, composed (NFC).
std::string NameFromField(const wb::InputField* field);
// Whether the name has the shape of a child's name; if not, the form's note says why.
bool CheckShape(wb::Component& form, const wb::Ref<wb::Object>& note, const std::string& name);
// The field's text without white space at either end.
std::string TrimmedText(const wb::InputField* field);
// The confirm button can be pressed, and its label is outlined, only while the trimmed text is
// not empty.
void ShowConfirmState(wb::Button* confirm, const std::string& trimmedText);
// The press pattern of the forms' buttons (click sound, press animation, and for the close button
// the input lock first). False when input is locked and the press is dropped.
bool PressConfirm(wb::Object* pressed);
bool PressClose(wb::Object* pressed);
// How long a note stays: long enough for a parent to read a sentence.
constexpr float k_note_time = 3.0f;
// Shows a short note for a parent in the form's note object (its Text): why a change could not be
// saved, or why a typed character did not go in. A newer note replaces an older one; each hides
// k_note_time after it was shown. A message in the same place (the duplicate-name message, a sibling
// "AlreadyAddText") is hidden while the note shows.
void ShowNote(wb::Component& form, const wb::Ref<wb::Object>& note, const std::string& text);
// Shows the store's reason when its last change was not saved; false when there is none.
bool ShowFailureIfAny(wb::Component& form, const wb::Ref<wb::Object>& note);
// The screen stack's back action that closes the top popup even while input is locked.
void CloseTopPopup();

} // namespace ChildNameForm
