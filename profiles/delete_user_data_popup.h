#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

// The delete confirmation ("DeleteUserFromGame"), opened from a row of the child list. Yes
// deletes that row's child and its row; no and close only close. The deletion itself does not
// wait for the input gate: a yes while input is locked deletes, and the confirmation stays open
// with nothing pending.
class DeleteUserDataPopup : public wb::Registered<DeleteUserDataPopup> {
public:
  // The row to delete, set by the child list; nothing while nothing is pending.
  wb::Ref<wb::Object> ObjToDelete;
  // Why the child could not be deleted, for the parent; the confirmation then stays open.
  wb::Ref<wb::Object> NoteText;

  void OnYesBtnClick();
  void OnNoBtnClick();
  void OnCloseBtnClick();

  static void bind(wb::ClassBinder<DeleteUserDataPopup>& c);

protected:
  void on_disable() override { ObjToDelete.reset(); }

private:
  void CloseStep();
};
