/*
 * Makes a sealed backup of the children and puts it in a file. Offer and UseOwn switch between a
 * generated and a typed passphrase, with m_own recording which one counts. A press on save
 * schedules Save, which has FamilyBackupStore seal the data and hands the bytes to Write; that
 * ends in Saved or in a message. Results and failures are both shown through Tell, so each new
 * message replaces the one before.
 */
#include "parents/family_backup_screen.h"

#include "navigation/button_press.h"
#include "navigation/stack_manager.h"
#include "parents/worksheet_maker.h"
#include "profiles/family_backup_store.h"
#include "profiles/multi_user_controller.h"
#include "storage/family_backup.h"

#include "engine/core/class_binder.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/private_files.h"

#include <filesystem>
#include <optional>

void FamilyBackupScreen::bind(wb::ClassBinder<FamilyBackupScreen>& c) {
  c.field("OfferedPassphrase", &FamilyBackupScreen::OfferedPassphrase);
  c.field("txtPassphrase", &FamilyBackupScreen::txtPassphrase);
  c.field("OwnPassphrase", &FamilyBackupScreen::OwnPassphrase);
  c.field("PassphraseField", &FamilyBackupScreen::PassphraseField);
  c.field("btn_Offered", &FamilyBackupScreen::btn_Offered);
  c.field("btn_Own", &FamilyBackupScreen::btn_Own);
  c.field("txtMessage", &FamilyBackupScreen::txtMessage);
  c.method("onOfferedClick", &FamilyBackupScreen::onOfferedClick);
  c.method("onOwnClick", &FamilyBackupScreen::onOwnClick);
  c.method("onSaveClick", &FamilyBackupScreen::onSaveClick);
  c.method("onCloseButtonPressed", &FamilyBackupScreen::onCloseButtonPressed);
}

// Every opening offers a new passphrase; the last one is gone with the screen.
void FamilyBackupScreen::on_enable() {
  // Words typed during an earlier opening are cleared too, without raising the field's change
  // event.
  if (wb::InputField* field = PassphraseField.get()) field->set_text_without_notify("");
  Offer();
}

void FamilyBackupScreen::onOfferedClick(wb::Object* pressed) {
  if (PressButton(pressed)) Offer();
}

void FamilyBackupScreen::onOwnClick(wb::Object* pressed) {
  if (PressButton(pressed)) UseOwn();
}

void FamilyBackupScreen::onSaveClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  // Only a typed passphrase is tested here. A refusal is shown as the message and nothing is
  // scheduled.
  if (m_own)
    if (std::optional<std::string> refused = FamilyBackup::RefusePassphrase(Passphrase())) return Tell(*refused);
  // The message shows for a frame before the key derivation holds the frame up.
  Tell(k_sealing);
  invoke("Save", k_action_delay, [this] { Save(); });
}

void FamilyBackupScreen::onCloseButtonPressed(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  // The stack is looked up when the delay ends, not at the press; if there is none by then,
  // nothing happens.
  invoke("Close", k_close_delay, [] {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
  });
}

// The check in onSaveClick and the sealing in Save both read the passphrase here, so they follow
// the same m_own choice. An unset field counts as empty text.
std::string FamilyBackupScreen::Passphrase() const {
  if (!m_own) return m_offered;
  const wb::InputField* field = PassphraseField.get();
  return field ? field->text() : std::string();
}

std::string FamilyBackupScreen::FileName() {
  const LocalDateTime now = MultiUserController::GetCurrentDateTime();
  // Pads to two digits, so 3 becomes "03" and 12 stays "12". With the year first, the names then
  // sort by date.
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return wb::format(k_file_name, std::to_string(now.year) + "-" + two(now.month) + "-" + two(now.day)) +
         k_file_extension;
}

void FamilyBackupScreen::Offer() {
  m_own = false;
  wb::Result<std::string> phrase = FamilyBackup::GeneratePassphrase();
  m_offered = phrase ? phrase.value() : std::string();
  if (wb::Text* text = txtPassphrase.get()) text->set_text(m_offered);
  if (wb::Object* offered = OfferedPassphrase.get()) offered->set_active(true);
  if (wb::Object* own = OwnPassphrase.get()) own->set_active(false);
  // The parent is passed because it holds the buttons to choose among; an unset button gives null
  // instead of being followed.
  ShowChosenButton(btn_Offered.get() ? btn_Offered->parent() : nullptr, "btn_Offered");
  Tell("");
  // The failure is handled last because UseOwn ends by clearing the message. Telling k_no_random
  // before it would wipe the explanation at once.
  if (!phrase) {
    wb::log_error("parents: no backup passphrase could be drawn: {}", phrase.error().text());
    UseOwn();
    Tell(k_no_random);
  }
}

void FamilyBackupScreen::UseOwn() {
  m_own = true;
  // The offered words leave the screen once the parent takes their own.
  m_offered.clear();
  if (wb::Text* text = txtPassphrase.get()) text->set_text("");
  if (wb::Object* offered = OfferedPassphrase.get()) offered->set_active(false);
  if (wb::Object* own = OwnPassphrase.get()) own->set_active(true);
  ShowChosenButton(btn_Own.get() ? btn_Own->parent() : nullptr, "btn_Own");
  if (wb::InputField* field = PassphraseField.get()) field->activate();
  Tell("");
}

void FamilyBackupScreen::Save() {
  const MultiUserController* store = MultiUserController::Instance();
  if (!store) return Tell(k_no_store);
  wb::Result<std::string> sealed = FamilyBackupStore::Write(*store, Passphrase(), WORDBLOOM_VERSION);
  if (!sealed) {
    // The log gets the error's full text, while the parent sees only its message.
    wb::log_error("parents: no backup made: {}", sealed.error().text());
    return Tell(sealed.error().message);
  }
  Write(sealed.value());
}

// Takes one of two routes: without a file chooser the bytes go straight to the saved documents
// under FileName, otherwise the chooser is opened and the writing waits for its answer.
void FamilyBackupScreen::Write(const std::string& sealed) {
  wb::FileChooser& chooser = wb::Platform::file_chooser();
  if (!chooser.available()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sealed.data());
    std::optional<wb::SavedDocuments::Saved> saved =
        wb::Platform::saved_documents().save({bytes, sealed.size()}, FileName());
    return saved ? Saved(saved->where) : Tell(k_not_saved);
  }
  // The answer may come after the screen is gone, so the callback holds a Ref and tests it instead
  // of using this. It also keeps its own copy of the sealed bytes, since the string in Save ends
  // when Save returns.
  wb::Ref<FamilyBackupScreen> self(this);
  chooser.choose({k_choose_title, {std::string("*") + k_file_extension}, true, FileName()},
                 [self, sealed](std::optional<std::filesystem::path> chosen) {
                   FamilyBackupScreen* screen = self.get();
                   if (!screen) return;
                   // No path means the chooser was left without a choice; nothing has been written
                   // by then.
                   if (!chosen) return screen->Tell(k_nothing_chosen);
                   if (wb::Result<void> written = wb::write_private_file(*chosen, sealed); !written) {
                     wb::log_error("parents: the backup was not written: {}", written.error().text());
                     return screen->Tell(k_not_saved);
                   }
                   screen->Saved(chosen->string());
                 });
}

void FamilyBackupScreen::Saved(const std::string& where) {
  // Splits the place for the message: "/a/b/x.wbbackup" is shown as "x.wbbackup" in "/a/b".
  const std::filesystem::path path(where);
  Tell(wb::format(k_saved, path.filename().string(), path.parent_path().string()));
}

void FamilyBackupScreen::Tell(const std::string& message) {
  if (wb::Text* text = txtMessage.get()) text->set_text(message);
}
