/*
 * Fills a settings page from the current child's stored values and writes a parent's presses back,
 * with MultiUserController as the store and 0 meaning that a switch is on. The first frame and
 * each child change run OnSetDefaultSettings, which keeps isEnableToClick false while it sets the
 * switches, so their handlers drop those events. Flipped switches pass AcceptSwitch, then go to
 * AudioManager for music and sound or to the store for the other four; option buttons go through
 * SelectOption. The remaining buttons use PressButton, which locks input and runs the matching
 * action after a short delay.
 */
#include "parents/setting_screen_old.h"

#include "app/game_ui_controller.h"
#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "engine/core/translation.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "parents/native_share_controller.h"
#include "profiles/add_edit_user_pop_up.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/text.h"

#include <charconv>
#include <utility>

namespace {
constexpr const char* k_level_options = "ModeLevelOptions";
constexpr const char* k_learn_till = "ModeLearnTill";

void click_sound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
}

// A null parent or a missing child is skipped, which EnableDisableOptions relies on: it is called
// with null when a row has no button for the stored number.
void set_active(wb::Object* parent, const char* child, bool active) {
  if (wb::Object* o = parent ? parent->find_child(child) : nullptr) o->set_active(active);
}

// The number behind "Option-", or 0 when the name carries none.
int option_number(const std::string& name) {
  const size_t dash = name.find('-');
  if (dash == std::string::npos) return 0;
  // With no second dash, find gives npos and substr stops at the end of the name: "Option-3"
  // yields "3". With one, the piece ends before it: in "Option-12-x" the dashes stand at 6 and 9,
  // so 9 - 6 - 1 = 2 characters, "12".
  const std::string piece = name.substr(dash + 1, name.find('-', dash + 1) - dash - 1);
  int number = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
  // The whole piece must be digits: "3a" stops before the end and gives 0, as do an empty piece
  // and a number too large for int. No minus sign can reach here, since a dash ends the piece.
  return error == std::errc{} && end == piece.data() + piece.size() ? number : 0;
}
} // namespace

void Setting_Screen_old::bind(wb::ClassBinder<Setting_Screen_old>& c) {
  c.field("toggle_Music", &Setting_Screen_old::toggle_Music);
  c.field("toggle_Sound", &Setting_Screen_old::toggle_Sound);
  c.field("toggle_ReportGenerate", &Setting_Screen_old::toggle_ReportGenerate);
  c.field("toggle_MoreApps", &Setting_Screen_old::toggle_MoreApps);
  c.field("toggle_EnableSkip", &Setting_Screen_old::toggle_EnableSkip);
  c.field("toggle_VerbalPraise", &Setting_Screen_old::toggle_VerbalPraise);
  c.field("levelOption", &Setting_Screen_old::levelOption);
  c.field("learnTill", &Setting_Screen_old::learnTill);
  c.field("addChild", &Setting_Screen_old::addChild);
  c.method("onMusicClick", &Setting_Screen_old::onMusicClick);
  c.method("onSoundClick", &Setting_Screen_old::onSoundClick);
  c.method("onReportGenerateClick", &Setting_Screen_old::onReportGenerateClick);
  c.method("onMoreAppsClick", &Setting_Screen_old::onMoreAppsClick);
  c.method("onEnableSkipClick", &Setting_Screen_old::onEnableSkipClick);
  c.method("onVerbalPraiseClick", &Setting_Screen_old::onVerbalPraiseClick);
  c.method("onReviewClick", &Setting_Screen_old::onReviewClick);
  c.method("onAddChildClick", &Setting_Screen_old::onAddChildClick);
  c.method("onReportTranslationErrorClick", &Setting_Screen_old::onReportTranslationErrorClick);
  c.method("onSelectLanguageClick", &Setting_Screen_old::onSelectLanguageClick);
  c.method("onReportCardClick", &Setting_Screen_old::onReportCardClick);
  c.method("onPrintWorkSheetClick", &Setting_Screen_old::onPrintWorkSheetClick);
  c.method("onVisibleModeClick", &Setting_Screen_old::onVisibleModeClick);
  c.method("onBackUpClick", &Setting_Screen_old::onBackUpClick);
  c.method("onRestoreClick", &Setting_Screen_old::onRestoreClick);
  c.method("onOurWordsClick", &Setting_Screen_old::onOurWordsClick);
  c.method("onShareClick", &Setting_Screen_old::onShareClick);
  c.method("onLevelOptionsClick", &Setting_Screen_old::onLevelOptionsClick);
  c.method("onLearnTillClick", &Setting_Screen_old::onLearnTillClick);
}

void Setting_Screen_old::on_create() { CountLaunchOfSettingscreen(); }

void Setting_Screen_old::on_enable() {
  MultiUserController::onCurrentChildChange.subscribe(this, &Setting_Screen_old::OnSetDefaultSettings);
}

void Setting_Screen_old::on_disable() {
  MultiUserController::onCurrentChildChange.unsubscribe(this, &Setting_Screen_old::OnSetDefaultSettings);
}

void Setting_Screen_old::on_start() {
  OnSetDefaultSettings();
  onRateUsThumbs();
}

void Setting_Screen_old::OnSetDefaultSettings() {
  MultiUserController* store = MultiUserController::Instance();
  // Without a store a new page keeps isEnableToClick at its initial false, so AcceptSwitch turns
  // switch events away.
  if (!store) return;
  isEnableToClick = false;
  // A stored 0 sets the switch on, another number off. set_is_on raises the switch's event, unlike
  // set_is_on_without_notify, and the false flag above keeps the handler from storing the value
  // and clicking.
  for (const auto& [toggle, value] : Switches())
    if (toggle) toggle->set_is_on(store->GetCurrentChildValueInt(value) == 0);
  ShowSwitchStates();
  ShowOption(levelOption.get(), clickLevelOption, k_level_options);
  ShowOption(learnTill.get(), clickLevelTill, k_learn_till);
  if (StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd) == 1 && addChild) {
    set_active(addChild.get(), "Img-New", false);
    set_active(addChild.get(), "txt_UserName", true);
    wb::Object* name = addChild->find_child("txt_UserName");
    if (auto* label = name ? name->get_component<wb::Text>() : nullptr)
      label->set_text("( " + store->CurrentActiveChildName + " )");
  }
  if (StoredPreferences::Get(StoredPreferences::DoesAddBtnClickedOnce) == 1)
    set_active(addChild.get(), "Txt-ADD", false);
  InputController::EnableInput();
  isEnableToClick = true;
}

void Setting_Screen_old::ShowOption(wb::Object* row, wb::Ref<wb::Object>& selected, const char* PrefsName) {
  if (!row) return;
  // The old choice is cleared before the new one is shown, so that one button stays lit. On the
  // first load nothing is remembered yet and "Option-1" is cleared instead: with 3 stored,
  // "Option-1" goes dark and "Option-3" lights up; with 1 stored, it is cleared and lit again.
  EnableDisableOptions(selected ? selected.get() : row->find_child("Option-1"), false);
  // OnSetDefaultSettings, the caller, has already found the store, so Instance() is not tested
  // here.
  const std::int32_t n = MultiUserController::Instance()->GetCurrentChildValueInt(PrefsName);
  wb::Object* option = row->find_child("Option-" + std::to_string(n));
  if (!option) wb::log_warning("Setting_Screen_old: no button \"Option-{}\" for '{}'", n, PrefsName);
  EnableDisableOptions(option, true);
  selected = option;
}

void Setting_Screen_old::EnableDisableOptions(wb::Object* options, bool isEnable) {
  set_active(options, "Selected", isEnable);
  set_active(options, "Deselected", !isEnable);
}

// Unset switches stay in the list as null, so a caller must test each before use. The keys must
// match those the click handlers pass to StoreSwitch, or a switch would load a value other than
// the one it stored.
std::array<std::pair<wb::Toggle*, const char*>, 6> Setting_Screen_old::Switches() const {
  return {{{toggle_Music.get(), "isMusicEnabled"},
           {toggle_Sound.get(), "isSoundEnabled"},
           {toggle_ReportGenerate.get(), "isReportGenerate"},
           {toggle_MoreApps.get(), "isMoreApps"},
           {toggle_EnableSkip.get(), "isEnableSkip"},
           {toggle_VerbalPraise.get(), "isVerbalPraise"}}};
}

// Each switch's row says "On" or "Off" beside it, so that the state can be read as well as seen.
void Setting_Screen_old::ShowSwitchStates() const {
  for (const auto& [toggle, value] : Switches()) {
    wb::Object* row = toggle ? toggle->object().parent() : nullptr;
    wb::Object* state = row ? row->find_child("State") : nullptr;
    if (auto* label = state ? state->get_component<wb::Text>() : nullptr)
      label->set_text(toggle->is_on() ? wb::tr("On") : wb::tr("Off"));
  }
}

// A switch flipped while input is locked goes back at once: it must not show a value that was
// never stored.
bool Setting_Screen_old::AcceptSwitch(wb::Toggle* toggle, bool status) {
  // Not a parent's press but the page's own loading: the switch is left as set, since turning it
  // back would undo the value just loaded.
  if (!isEnableToClick) return false;
  if (InputController::canInput()) return true;
  // Put back without an event, as a notifying call would bring the handler here again; status true
  // puts the switch back to off. Its label needs no change, because that is rewritten only after a
  // switch is accepted.
  if (toggle) toggle->set_is_on_without_notify(!status);
  return false;
}

void Setting_Screen_old::onMusicClick(bool status) {
  if (!AcceptSwitch(toggle_Music.get(), status)) return;
  click_sound();
  if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicStatus(status);
  ShowSwitchStates();
}

void Setting_Screen_old::onSoundClick(bool status) {
  if (!AcceptSwitch(toggle_Sound.get(), status)) return;
  // Clicks before the new status is applied, so that turning sounds off is still heard.
  click_sound();
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundStatus(status);
  ShowSwitchStates();
}

bool Setting_Screen_old::StoreSwitch(wb::Toggle* toggle, const char* PrefsName, bool status) {
  if (!AcceptSwitch(toggle, status)) return false;
  click_sound();
  // The stored number is the reverse of the bool: status true, on, is stored as "0" and false as
  // "1", which OnSetDefaultSettings reads back with == 0.
  if (MultiUserController* store = MultiUserController::Instance())
    store->SetCurrentChildValue(PrefsName, status ? "0" : "1", true);
  ShowSwitchStates();
  return true;
}

void Setting_Screen_old::onReportGenerateClick(bool status) {
  StoreSwitch(toggle_ReportGenerate.get(), "isReportGenerate", status);
}
void Setting_Screen_old::onEnableSkipClick(bool status) {
  StoreSwitch(toggle_EnableSkip.get(), "isEnableSkip", status);
}
void Setting_Screen_old::onVerbalPraiseClick(bool status) {
  StoreSwitch(toggle_VerbalPraise.get(), "isVerbalPraise", status);
}

void Setting_Screen_old::onMoreAppsClick(bool status) {
  // Announced only after the new value is handed to the store, so whatever reacts reads the
  // current one; a refused flip is not announced.
  if (!StoreSwitch(toggle_MoreApps.get(), "isMoreApps", status)) return;
  if (MultiUserController* store = MultiUserController::Instance()) store->onMoreAppOptionClicked();
}

void Setting_Screen_old::onLevelOptionsClick(wb::Object* pressed) {
  SelectOption(pressed, clickLevelOption, k_level_options);
}

void Setting_Screen_old::onLearnTillClick(wb::Object* pressed) { SelectOption(pressed, clickLevelTill, k_learn_till); }

void Setting_Screen_old::SelectOption(wb::Object* pressed, wb::Ref<wb::Object>& selected, const char* PrefsName) {
  if (!pressed || !InputController::canInput() || pressed == selected.get()) return;
  const int number = option_number(pressed->name());
  // Checked before anything changes: a button without a number leaves the old choice lit and
  // stored.
  if (number <= 0) {
    wb::log_warning("Setting_Screen_old: option button '{}' carries no number", pressed->name());
    return;
  }
  EnableDisableOptions(selected.get(), false);
  EnableDisableOptions(pressed, true);
  selected = pressed;
  if (MultiUserController* store = MultiUserController::Instance())
    store->SetCurrentChildValue(PrefsName, std::to_string(number), true);
  InputController::DisableInputForDelay(k_press_lock);
  click_sound();
}

bool Setting_Screen_old::PressButton(float delay, const char* name, void (Setting_Screen_old::*action)()) {
  if (!InputController::canInput()) return false;
  InputController::DisableInputForDelay(k_press_lock);
  click_sound();
  // The lock is 0.5 s and k_open_delay 0.4 s, so a screen opens while further presses are still
  // refused; with k_long_delay the two end together. The action is captured by value, because it
  // runs after this function has returned.
  invoke(name, delay, [this, action] { (this->*action)(); });
  return true;
}

void Setting_Screen_old::onReviewClick(wb::Object*) {
  PressButton(k_open_delay, "onReview", &Setting_Screen_old::onReview);
}
void Setting_Screen_old::onAddChildClick(wb::Object*) {
  PressButton(k_open_delay, "onAddChild", &Setting_Screen_old::onAddChild);
}
void Setting_Screen_old::onReportTranslationErrorClick(wb::Object*) {
  PressButton(k_open_delay, "onReportTranslationError", &Setting_Screen_old::onReportTranslationError);
}
void Setting_Screen_old::onSelectLanguageClick(wb::Object*) {
  PressButton(k_open_delay, "onSelectLanguage", &Setting_Screen_old::onSelectLanguage);
}
void Setting_Screen_old::onReportCardClick(wb::Object*) {
  PressButton(k_open_delay, "onReportCard", &Setting_Screen_old::onReportCard);
}
void Setting_Screen_old::onPrintWorkSheetClick(wb::Object*) {
  PressButton(k_long_delay, "onPrintWorkSheet", &Setting_Screen_old::onPrintWorkSheet);
}
void Setting_Screen_old::onVisibleModeClick(wb::Object*) {
  PressButton(k_open_delay, "onVisibleMode", &Setting_Screen_old::onVisibleMode);
}
void Setting_Screen_old::onOurWordsClick(wb::Object*) {
  PressButton(k_open_delay, "onOurWords", &Setting_Screen_old::onOurWords);
}

void Setting_Screen_old::onBackUpClick(wb::Object*) {
  PressButton(k_open_delay, "onBackUp", &Setting_Screen_old::onBackUp);
}
void Setting_Screen_old::onRestoreClick(wb::Object*) {
  PressButton(k_open_delay, "onRestore", &Setting_Screen_old::onRestore);
}

void Setting_Screen_old::onShareClick(wb::Object* pressed) {
  // Checked ahead of PressButton, so that a locked or offline press does not play the scale
  // animation or replace SocialShare, which onShare reads half a second later.
  if (!pressed || !InputController::canInput()) return;
  GameUIController* ui = GameUIController::Instance();
  if (!ui || !ui->isInternetAvailable()) return;
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(pressed);
  SocialShare = pressed->name();
  PressButton(k_long_delay, "onShare", &Setting_Screen_old::onShare);
}

void Setting_Screen_old::Open(const char* screenName) {
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screenName);
}

void Setting_Screen_old::onReview() {
  if (StackManager* stack = StackManager::Instance()) stack->OpenRateUS();
}

void Setting_Screen_old::onAddChild() {
  StackManager* stack = StackManager::Instance();
  wb::Object* screen = stack ? stack->SpawnUIScreen("AddEditUser") : nullptr;
  // The pop-up is handed the add-child control only while DoesAddBtnClickedOnce is still 0; with
  // another value the screen opens without it.
  if (!screen || StoredPreferences::Get(StoredPreferences::DoesAddBtnClickedOnce) != 0) return;
  if (auto* popup = screen->get_component_in_children<AddEditUserPopUp>())
    popup->AddChildSettingScreen = addChild.get();
}

void Setting_Screen_old::onReportTranslationError() {
  GameUIController* ui = GameUIController::Instance();
  Open(ui && ui->isInternetAvailable() ? "ReportTranslationerror" : "ConnectionError");
}

void Setting_Screen_old::onReportCard() { Open("ReportCard"); }
void Setting_Screen_old::onPrintWorkSheet() { Open("Worksheets"); }
void Setting_Screen_old::onVisibleMode() { Open("VisibleMode"); }
void Setting_Screen_old::onSelectLanguage() { Open("Language"); }

void Setting_Screen_old::onOurWords() { Open("OurWords"); }

void Setting_Screen_old::onBackUp() { Open("FamilyBackup"); }

void Setting_Screen_old::onRestore() { Open("FamilyRestore"); }

void Setting_Screen_old::onShare() {
  if (NativeShareController* share = NativeShareController::Instance()) share->onNativeShare(SocialShare);
}

// Every second, fifth, eighth and twelfth opening after that makes a pause for the sharing
// reminder, which shows nothing.
void Setting_Screen_old::CountLaunchOfSettingscreen() {
  const std::int32_t c = StoredPreferences::Get(StoredPreferences::LaunchCount);
  StoredPreferences::Set(StoredPreferences::LaunchCount, c + 1);
  // c is the count before this opening, so 1, 4 and 7 are the second, fifth and eighth, once each,
  // while the last test repeats: c = 11 gives 12 % 12 = 0, then 23 and 35.
  if (c == 1 || c == 4 || c == 7 || (c + 1) % 12 == 0)
    invoke("shareKidsEducationPopup", k_share_popup_delay, [this] { shareKidsEducationPopup(); });
}

// Begins 0.8 s after the page is created and holds input for 0.9 s, so until about 1.7 s.
void Setting_Screen_old::shareKidsEducationPopup() { InputController::DisableInputForDelay(k_share_popup_lock); }

void Setting_Screen_old::onRateUsThumbs() {
  // The page's controls may lie in a scrolling part of it: the star is looked for beside the
  // add-child control too.
  const char* const star = "btn_Rate/Rate-US-Button/Rate-Us-image";
  wb::Object* image = object().find_child(star);
  if (!image && addChild && addChild->parent()) image = addChild->parent()->find_child(star);
  if (!image) return;
  // Yoyo runs every other loop backwards: the star turns to -5 in 2 s and back in the next 2, a
  // full swing of 4 s.
  world()
      .tweens()
      .rotate_world(*image, {0.0f, 0.0f, k_wobble_angle}, k_wobble_time)
      .loops(-1, wb::LoopType::Yoyo)
      .ease(wb::Ease::Linear)
      .rotate_mode(wb::RotateMode::Shortest);
}
