/*
 * Runs a short settings page with a music and a sound switch and buttons for rating, sharing,
 * closing and opening the parents' panel. The switches are drawn by SetOnOffAnimation from the
 * current child's stored values: with a delay when the page starts, at once after a child change
 * or a press. A press on a switch goes through FlipSwitch, which works from the stored value and
 * not from the drawn knob. The other buttons leave their action to a delayed call.
 */
#include "parents/settings_screen.h"

#include "app/game_ui_controller.h"
#include "audio/audio_manager.h"
#include "engine/core/translation.h"
#include "navigation/button_press.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "parents/native_share_controller.h"
#include "parents/setting_panel.h"
#include "profiles/multi_user_controller.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {
// The fuller page's Switches() reads the same two keys, so both pages show the same values.
const char* const k_music = "isMusicEnabled";
const char* const k_sound = "isSoundEnabled";
} // namespace

void Settings_Screen::bind(wb::ClassBinder<Settings_Screen>& c) {
  c.field("MusicOnOff", &Settings_Screen::MusicOnOff);
  c.field("SoundOnOff", &Settings_Screen::SoundOnOff);
  c.method("onMusicClick", &Settings_Screen::onMusicClick);
  c.method("onSoundClick", &Settings_Screen::onSoundClick);
  c.method("onReviewClick", &Settings_Screen::onReviewClick);
  c.method("onShareClick", &Settings_Screen::onShareClick);
  c.method("onCloseButtonPressed", &Settings_Screen::onCloseButtonPressed);
  c.method("onMoreSettingsClick", &Settings_Screen::onMoreSettingsClick);
}

void Settings_Screen::on_enable() {
  MultiUserController::onCurrentChildChange.subscribe(this, &Settings_Screen::OnCurrentChildChange);
}

void Settings_Screen::on_disable() {
  MultiUserController::onCurrentChildChange.unsubscribe(this, &Settings_Screen::OnCurrentChildChange);
}

// No delay, since the page is already open; a move still waiting from on_start is dropped by the
// kill in SetOnOffAnimation, so the new child's state wins.
void Settings_Screen::OnCurrentChildChange() {
  SetOnOffAnimation(MusicOnOff.get(), IsOn(k_music), 0.0f);
  SetOnOffAnimation(SoundOnOff.get(), IsOn(k_sound), 0.0f);
}

void Settings_Screen::on_start() {
  SetOnOffAnimation(MusicOnOff.get(), IsOn(k_music), k_open_delay);
  SetOnOffAnimation(SoundOnOff.get(), IsOn(k_sound), k_open_delay);
}

// Only a stored 0 means on; without a child document the value reads as 1, off.
bool Settings_Screen::IsOn(const char* PrefsName) {
  MultiUserController* store = MultiUserController::Instance();
  return store && store->GetCurrentChildValueInt(PrefsName) == 0;
}

void Settings_Screen::SetOnOffAnimation(wb::Object* onOffSwitch, bool isEnable, float setDelay) {
  if (!onOffSwitch) return;
  wb::Object* knob = onOffSwitch->find_child("Progress");
  wb::Object* fill = onOffSwitch->find_child("OnPart");
  auto* knob_rect = knob ? knob->get_component<wb::RectTransform>() : nullptr;
  auto* fill_image = fill ? fill->get_component<wb::Image>() : nullptr;
  // Checked before anything is touched, so a switch lacking one part is not left with its knob and
  // fill at odds.
  if (!knob_rect || !fill_image) {
    wb::log_warning("Settings_Screen: switch '{}' lacks its \"Progress\" knob or \"OnPart\" fill", onOffSwitch->name());
    return;
  }
  // Without this a press within the first half second would be overtaken by the opening's
  // delayed move, and the switch would show the state it had before the press.
  wb::TweenService& tweens = world().tweens();
  tweens.kill(*knob_rect);
  tweens.kill(*fill_image);
  // Knob and fill get the same time and delay to move in step: a stored 0 makes isEnable true and
  // sends them to k_knob_on_x and 1.0, a stored 1 to k_knob_off_x and 0.0.
  wb::tween_anchored_position_axis(*knob_rect, wb::Axis::X, isEnable ? k_knob_on_x : k_knob_off_x, k_switch_time)
      .delay(setDelay);
  wb::tween_fill(*fill_image, isEnable ? 1.0f : 0.0f, k_switch_time).delay(setDelay);
  // The switch also says where it is going, so that its state can be read as well as seen.
  wb::Object* state = onOffSwitch->find_child("State");
  if (auto* label = state ? state->get_component<wb::Text>() : nullptr)
    label->set_text(isEnable ? wb::tr("On") : wb::tr("Off"));
}

void Settings_Screen::onMusicClick() {
  // The lambda captures nothing, as FlipSwitch takes a plain function pointer, to which a
  // capturing lambda cannot convert.
  FlipSwitch(MusicOnOff.get(), k_music, [](AudioManager& audio, bool on) { audio.SetMusicStatus(on); });
}

void Settings_Screen::onSoundClick() {
  FlipSwitch(SoundOnOff.get(), k_sound, [](AudioManager& audio, bool on) { audio.SetSoundStatus(on); });
}

void Settings_Screen::FlipSwitch(wb::Object* onOffSwitch, const char* PrefsName, void (*store)(AudioManager&, bool)) {
  if (!InputController::canInput()) return;
  MultiUserController* values = MultiUserController::Instance();
  AudioManager* audio = AudioManager::Instance();
  // Without both, the press is dropped before the knob moves, so the switch does not show a state
  // that was never stored.
  if (!values || !audio) return;
  // Stored 1 (off) is switched on, stored 0 (on) off.
  const bool switchOn = values->GetCurrentChildValueInt(PrefsName) != 0;
  SetOnOffAnimation(onOffSwitch, switchOn, 0.0f);
  // Clicked before the switch changes: switching sounds off still clicks, switching them on does not.
  audio->PlayButtonClickSound();
  // FlipSwitch writes nothing itself: the next press reads PrefsName again and flips back only if
  // this call has changed that value.
  store(*audio, switchOn);
}

void Settings_Screen::onReviewClick(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("onReview", k_review_delay, [this] { onReview(); });
}

void Settings_Screen::onReview() {
  if (StackManager* stack = StackManager::Instance()) stack->OpenRateUS();
}

void Settings_Screen::onShareClick(wb::Object* pressed) {
  if (!pressed || !InputController::canInput()) return;
  GameUIController* ui = GameUIController::Instance();
  if (!ui || !ui->isInternetAvailable()) return;
  PressButton(pressed);
  // Kept in a member for onShare, which runs after the delay and gets no argument.
  SocialShare = pressed->name();
  invoke("onShare", k_share_delay, [this] { onShare(); });
}

void Settings_Screen::onShare() {
  if (NativeShareController* share = NativeShareController::Instance()) share->onNativeShare(SocialShare);
}

void Settings_Screen::onCloseButtonPressed(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("Close", k_close_delay, [this] { Close(); });
}

void Settings_Screen::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void Settings_Screen::onMoreSettingsClick(wb::Object* pressed) {
  if (PressButton(pressed)) invoke("OpenMoreSettings", k_more_settings_delay, [this] { OpenMoreSettings(); });
}

void Settings_Screen::OpenMoreSettings() {
  StackManager* stack = StackManager::Instance();
  wb::Object* screen = stack ? stack->SpawnUIScreen(k_parents_panel, false, true) : nullptr;
  if (!screen) return;
  // The tab can be chosen only once the screen is spawned, as the panel is looked up inside it; a
  // failed spawn ends quietly, while a screen without the panel is logged.
  if (auto* panel = screen->get_component_in_children<Setting_Panel>()) {
    panel->OpenSettingsScreen("SettingScreen");
  } else {
    wb::log_warning("Settings_Screen: \"{}\" holds no parents' panel", k_parents_panel);
  }
}
