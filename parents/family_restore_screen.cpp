/*
 * Restores children from a sealed backup in two stages, checking and then applying. Check reads
 * and opens the file into m_pending, and AskOrRestore shows one question for each name clash.
 * Answer stores the reply in m_choices, moves m_asked on and returns to AskOrRestore, which calls
 * Restore when no clash is left. The store is changed only in Restore, so leaving the screen
 * before that point drops the backup with nothing written.
 */
#include "parents/family_restore_screen.h"

#include "navigation/button_press.h"
#include "navigation/stack_manager.h"
#include "parents/family_backup_screen.h"
#include "profiles/multi_user_controller.h"

#include "engine/core/class_binder.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The file's bytes, or the parents' sentence for why it is not read.
wb::Result<std::string> read_backup(const std::filesystem::path& path) {
  // The error_code overloads report trouble without throwing. A missing path and a folder both
  // fail this first test, so both get the same sentence.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return wb::failure(FamilyRestoreScreen::k_not_a_file);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return wb::failure(FamilyRestoreScreen::k_unreadable);
  // Tested before reading, so an oversized file is never loaded into memory. A file of exactly
  // 67,108,864 bytes (64 MiB) passes; one byte more is refused.
  if (size > FamilyRestoreScreen::k_max_file_size) return wb::failure(FamilyRestoreScreen::k_too_large);
  std::ifstream in(path, std::ios::binary);
  if (!in) return wb::failure(FamilyRestoreScreen::k_unreadable);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return wb::failure(FamilyRestoreScreen::k_unreadable);
  return bytes;
}

void set(const wb::Ref<wb::Text>& text, const std::string& value) {
  if (wb::Text* shown = text.get()) shown->set_text(value);
}

} // namespace

void FamilyRestoreScreen::bind(wb::ClassBinder<FamilyRestoreScreen>& c) {
  c.field("PathField", &FamilyRestoreScreen::PathField);
  c.field("PassphraseField", &FamilyRestoreScreen::PassphraseField);
  c.field("btn_Choose", &FamilyRestoreScreen::btn_Choose);
  c.field("btn_Restore", &FamilyRestoreScreen::btn_Restore);
  c.field("txtMessage", &FamilyRestoreScreen::txtMessage);
  c.field("NameTaken", &FamilyRestoreScreen::NameTaken);
  c.field("txtNameTaken", &FamilyRestoreScreen::txtNameTaken);
  c.field("txtAddAs", &FamilyRestoreScreen::txtAddAs);
  c.field("txtReplace", &FamilyRestoreScreen::txtReplace);
  c.method("onChooseClick", &FamilyRestoreScreen::onChooseClick);
  c.method("onRestoreClick", &FamilyRestoreScreen::onRestoreClick);
  c.method("onAddAsClick", &FamilyRestoreScreen::onAddAsClick);
  c.method("onReplaceClick", &FamilyRestoreScreen::onReplaceClick);
  c.method("onCloseButtonPressed", &FamilyRestoreScreen::onCloseButtonPressed);
}

void FamilyRestoreScreen::on_enable() {
  // A question left unanswered at the last opening is not taken up again: the screen starts with
  // the question hidden and the restore button shown.
  m_pending.reset();
  if (wb::Object* asking = NameTaken.get()) asking->set_active(false);
  if (wb::Object* restore = btn_Restore.get()) restore->set_active(true);
  // Without a chooser the file is dropped or its path typed.
  if (wb::Object* choose = btn_Choose.get()) choose->set_active(wb::Platform::file_chooser().available());
  // The id is kept because on_disable needs it to unsubscribe; without that, drops would still
  // reach a hidden screen.
  m_dropped = wb::Platform::file_dropped().subscribe(this, &FamilyRestoreScreen::OnFileDropped);
}

void FamilyRestoreScreen::on_disable() {
  wb::Platform::file_dropped().unsubscribe(m_dropped);
  m_dropped = 0;
  // The passphrase does not stay in the field once the screen is gone.
  if (wb::InputField* field = PassphraseField.get()) field->set_text_without_notify("");
  // The opened backup holds the children's data, so it is let go together with the passphrase.
  m_pending.reset();
}

// Only notes the path and names the file. Nothing is opened until Check, so a wrong file is
// refused there.
void FamilyRestoreScreen::OnFileDropped(const std::filesystem::path& file) {
  if (wb::InputField* field = PathField.get()) field->set_text(file.string());
  Tell(wb::format(k_file_ready, file.filename().string()));
}

void FamilyRestoreScreen::onChooseClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  wb::Ref<FamilyRestoreScreen> self(this);
  wb::Platform::file_chooser().choose(
      {k_choose_title, {std::string("*") + FamilyBackupScreen::k_file_extension}, false, {}},
      [self](std::optional<std::filesystem::path> chosen) {
        // A chosen file takes the same path as a dropped one. If the screen is gone or nothing was
        // chosen, the path field stays as it was.
        if (FamilyRestoreScreen* screen = self.get(); screen && chosen) screen->OnFileDropped(*chosen);
      });
}

void FamilyRestoreScreen::onRestoreClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  const std::string path = PathField.get() ? PathField->text() : std::string();
  const std::string passphrase = PassphraseField.get() ? PassphraseField->text() : std::string();
  // Both fields are tested before anything is scheduled, so a missing entry is told at once
  // without the wait.
  if (path.empty()) return Tell(k_no_file);
  if (passphrase.empty()) return Tell(k_no_passphrase);
  // The message shows for a frame before the key derivation holds the frame up.
  Tell(k_checking);
  invoke("Check", k_action_delay, [this] { Check(); });
}

void FamilyRestoreScreen::onAddAsClick(wb::Object* pressed) {
  if (PressButton(pressed)) Answer(FamilyBackupStore::Choice::Rename);
}

void FamilyRestoreScreen::onReplaceClick(wb::Object* pressed) {
  if (PressButton(pressed)) Answer(FamilyBackupStore::Choice::Replace);
}

void FamilyRestoreScreen::onCloseButtonPressed(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  invoke("Close", k_close_delay, [] {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
  });
}

// Clears the answers along with the old backup, as a reply given for one file must not decide
// about a child of the next.
void FamilyRestoreScreen::Check() {
  m_pending.reset();
  m_choices.clear();
  m_asked = 0;
  const MultiUserController* store = MultiUserController::Instance();
  if (!store) return Tell(k_no_store);
  wb::Result<std::string> file = read_backup(std::filesystem::path(PathField.get() ? PathField->text() : ""));
  if (!file) return Tell(file.error().message);
  wb::Result<FamilyBackupStore::Restore> checked =
      FamilyBackupStore::Check(file.value(), PassphraseField.get() ? PassphraseField->text() : "", *store);
  if (!checked) {
    // A refusal is logged as information, not as an error: a mistyped passphrase or a wrong file
    // is ordinary use.
    wb::log_info("parents: a backup was refused: {}", checked.error().message);
    return Tell(checked.error().message);
  }
  m_pending = std::move(checked.value());
  AskOrRestore();
}

// m_asked is the index of the clash being asked about. With two clashes, 0 and 1 each show a
// question and 2 goes on to Restore; with none, Restore runs straight away. The restore button is
// hidden while asking, so a new check is not started in the middle of the questions.
void FamilyRestoreScreen::AskOrRestore() {
  if (!m_pending) return;
  const std::vector<FamilyBackupStore::Clash>& clashes = m_pending->Clashes();
  const bool asking = m_asked < clashes.size();
  if (wb::Object* question = NameTaken.get()) question->set_active(asking);
  if (wb::Object* restore = btn_Restore.get()) restore->set_active(!asking);
  if (!asking) return Restore();
  const FamilyBackupStore::Clash& clash = clashes[m_asked];
  Tell("");
  set(txtNameTaken, wb::format(k_name_taken, clash.name));
  set(txtAddAs, wb::format(k_add_as, clash.offeredName));
  set(txtReplace, wb::format(k_replace, clash.name));
}

void FamilyRestoreScreen::Answer(FamilyBackupStore::Choice choice) {
  // Ignores a press that comes when no question is open, and keeps the index below within the
  // list.
  if (!m_pending || m_asked >= m_pending->Clashes().size()) return;
  // Stored under the clash's name before m_asked moves on, because Restore looks the answers up by
  // name.
  m_choices[m_pending->Clashes()[m_asked].name] = choice;
  ++m_asked;
  AskOrRestore();
}

void FamilyRestoreScreen::Restore() {
  MultiUserController* store = MultiUserController::Instance();
  if (!store || !m_pending) return Tell(k_no_store);
  // Taken out of m_pending before applying, so one check leads to at most one attempt. After a
  // failure the parent presses Restore again, which checks the file anew.
  const FamilyBackupStore::Restore restore = std::move(*m_pending);
  m_pending.reset();
  if (wb::Result<void> applied = restore.Apply(*store, m_choices); !applied) return Tell(applied.error().message);
  std::string names;
  // Builds the list of names as the children are now called. With "Mia" offered as "Mia 2", Rename
  // or a missing answer lists "Mia 2", and Replace keeps "Mia".
  for (const BackupChild& child : restore.Contents().children) {
    std::string name = child.name;
    for (const FamilyBackupStore::Clash& clash : restore.Clashes()) {
      const auto choice = m_choices.find(clash.name);
      if (clash.name == child.name &&
          (choice == m_choices.end() || choice->second == FamilyBackupStore::Choice::Rename))
        name = clash.offeredName;
    }
    // The separator is put before each name but the first, giving "Mia 2, Tom".
    names += (names.empty() ? "" : ", ") + name;
  }
  // Reached only after success; a refused backup leaves the passphrase in the field for another
  // try.
  if (wb::InputField* field = PassphraseField.get()) field->set_text_without_notify("");
  Tell(wb::format(k_restored, names));
}

void FamilyRestoreScreen::Tell(const std::string& message) { set(txtMessage, message); }
