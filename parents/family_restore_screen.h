#pragma once

#include "profiles/family_backup_store.h"

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// "Restore" of the parents' area: a backup file picked with the desktop's file chooser, dropped on
// the window or its path typed, and its passphrase typed. The whole file is checked before anything
// is written, and a refusal says why in a sentence with nothing changed. A child whose name is
// already here is offered under a free name ("Mia 2") or in place of the present one, one at a
// time; then every child of the file is restored at once, whole.
class FamilyRestoreScreen : public wb::Registered<FamilyRestoreScreen> {
public:
  static constexpr float k_action_delay = 0.3f;
  static constexpr float k_close_delay = 0.5f;
  // Far larger than a family's backup: a file beyond it is not read.
  static constexpr std::uintmax_t k_max_file_size = 64u * 1024 * 1024;

  wb::Ref<wb::InputField> PathField;
  wb::Ref<wb::InputField> PassphraseField;
  wb::Ref<wb::Object> btn_Choose;
  wb::Ref<wb::Object> btn_Restore;
  wb::Ref<wb::Text> txtMessage;
  // Asks about a child whose name is taken: its question and its two answers' labels.
  wb::Ref<wb::Object> NameTaken;
  wb::Ref<wb::Text> txtNameTaken;
  wb::Ref<wb::Text> txtAddAs;
  wb::Ref<wb::Text> txtReplace;

  void onChooseClick(wb::Object* pressed);
  void onRestoreClick(wb::Object* pressed);
  void onAddAsClick(wb::Object* pressed);
  void onReplaceClick(wb::Object* pressed);
  void onCloseButtonPressed(wb::Object* pressed);
  // A file dropped on the window while the screen is shown becomes the file to restore.
  void OnFileDropped(const std::filesystem::path& file);

  static void bind(wb::ClassBinder<FamilyRestoreScreen>& c);

  static constexpr const char* k_choose_title = "Choose a backup";
  static constexpr const char* k_no_file = "Choose the backup file, drop it on this window or type where it is.";
  static constexpr const char* k_no_passphrase = "Type the passphrase of the backup.";
  static constexpr const char* k_checking = "Checking the whole backup…";
  static constexpr const char* k_not_a_file = "There is no backup file at that place.";
  static constexpr const char* k_too_large = "This file is far too large to be a Wordbloom backup.";
  static constexpr const char* k_unreadable = "This file cannot be read. Check that it may be opened.";
  static constexpr const char* k_no_store = "The children cannot be changed just now. Try again.";
  static constexpr const char* k_file_ready = "{} is ready: type its passphrase, then Restore.";
  static constexpr const char* k_name_taken = "{} is already on this device.";
  static constexpr const char* k_add_as = "Add as {}";
  static constexpr const char* k_replace = "Replace {}";
  static constexpr const char* k_restored = "Restored: {}.";

protected:
  void on_enable() override;
  void on_disable() override;

private:
  void Check();
  // Asks about the next child whose name is taken, or restores once none is left.
  void AskOrRestore();
  void Answer(FamilyBackupStore::Choice choice);
  void Restore();
  void Tell(const std::string& message);

  wb::SubscriptionId m_dropped = 0;
  std::optional<FamilyBackupStore::Restore> m_pending;
  std::map<std::string, FamilyBackupStore::Choice> m_choices;
  size_t m_asked = 0;
};
