#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

// The add-child form ("AddUserDetails"): a name field, a confirm button that adds the child (who
// becomes the current child) and a close button. A name that exists in any letter case shows the
// duplicate-name message for a second and empties the field.
class AddUserPopupScript : public wb::Registered<AddUserPopupScript> {
public:
  wb::Ref<wb::InputField> InputField;
  wb::Ref<wb::Object> AlreadyAddText;
  // The confirm button whose state follows the field (the template's notices cannot name a
  // second object as an argument, so the form knows it).
  wb::Ref<wb::Button> ConfirmButton;
  // A note for the parent: why the child could not be saved, or why a character did not go in.
  wb::Ref<wb::Object> NoteText;

  char32_t MyValidate(char32_t addedChar) const;
  void OnStartField();
  void OnADDBtnClick(wb::Object* pressed);
  void OnCloseButtonPressed(wb::Object* pressed);

  static void bind(wb::ClassBinder<AddUserPopupScript>& c);

protected:
  void on_enable() override;

private:
  wb::Sequence ShowAlreadyAdded();
  int m_messages = 0;
};
