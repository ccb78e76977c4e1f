#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

#include <string>

// The rename form ("EditUserDetails"): opens with the child's name in the field; a confirmed new
// name renames the child, its file and its row of the child list. A name that any child holds,
// the child itself in another letter case included, shows the duplicate-name message for a second
// and keeps the typed text; the child's own name exactly, edited or not, changes nothing.
class EditUserDetails : public wb::Registered<EditUserDetails> {
public:
  wb::Ref<wb::InputField> InputField;
  wb::Ref<wb::Object> AlreadyAddText;
  // The row of the child list that stands for the child; set by the list right after opening.
  wb::Ref<wb::Object> currentSelectObject;
  std::string currentChildName;
  bool isUpdateText = false;
  // The confirm button whose state follows the field.
  wb::Ref<wb::Button> ConfirmButton;
  // A note for the parent: why the new name could not be saved, or why a character did not go in.
  wb::Ref<wb::Object> NoteText;

  char32_t MyValidate(char32_t addedChar) const;
  void OnStartField();
  void OnInputFieldText(const std::string& text);
  void OnADDBtnClick(wb::Object* pressed);
  void OnCloseButtonPressed(wb::Object* pressed);

  static void bind(wb::ClassBinder<EditUserDetails>& c);

protected:
  void on_enable() override;
  void on_start() override;
  void on_disable() override { currentSelectObject.reset(); }

private:
  // Whether the store took the new name.
  bool Rename(const std::string& name);
  wb::Sequence ShowAlreadyAdded();
  int m_messages = 0;
};
