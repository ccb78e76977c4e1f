#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

// "Back up" of the parents' area: one file holding every child, sealed with a passphrase that the
// screen offers (five generated words, shown once, while the screen is open) or that the parent
// types (at least 12 characters). The file goes where the desktop's file chooser says, or, without
// one, into the documents folder under a name that is new there; the screen says where it went.
class FamilyBackupScreen : public wb::Registered<FamilyBackupScreen> {
public:
  static constexpr float k_action_delay = 0.3f;
  static constexpr float k_close_delay = 0.5f;
  static constexpr const char* k_file_extension = ".wbbackup";

  // The generated passphrase and its warning.
  wb::Ref<wb::Object> OfferedPassphrase;
  wb::Ref<wb::Text> txtPassphrase;
  // The parent's own passphrase, typed, and its rule.
  wb::Ref<wb::Object> OwnPassphrase;
  wb::Ref<wb::InputField> PassphraseField;
  wb::Ref<wb::Object> btn_Offered;
  wb::Ref<wb::Object> btn_Own;
  wb::Ref<wb::Text> txtMessage;

  void onOfferedClick(wb::Object* pressed);
  void onOwnClick(wb::Object* pressed);
  void onSaveClick(wb::Object* pressed);
  void onCloseButtonPressed(wb::Object* pressed);

  // The passphrase the backup is sealed with: the offered one, or the one typed.
  std::string Passphrase() const;
  bool IsOwnPassphrase() const { return m_own; }
  // The name offered for the file: "Wordbloom backup 2027-01-02.wbbackup".
  static std::string FileName();

  static void bind(wb::ClassBinder<FamilyBackupScreen>& c);

  static constexpr const char* k_sealing = "Locking the backup with the passphrase…";
  static constexpr const char* k_no_store = "The children cannot be read just now. Try again.";
  static constexpr const char* k_no_random = "No passphrase could be made. Type one of your own.";
  static constexpr const char* k_not_saved = "The backup could not be saved. Is there space left?";
  static constexpr const char* k_nothing_chosen = "Not saved: no place was chosen.";
  static constexpr const char* k_choose_title = "Save the backup";
  // The file's name, with the date; and where it went: its name, then its folder.
  static constexpr const char* k_file_name = "Wordbloom backup {}";
  static constexpr const char* k_saved = "Saved as {} in {}.\nKeep the passphrase apart from it.";

protected:
  void on_enable() override;

private:
  void Offer();
  void UseOwn();
  void Save();
  void Write(const std::string& sealed);
  void Saved(const std::string& where);
  void Tell(const std::string& message);

  bool m_own = false;
  std::string m_offered;
};
