#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

#include <string>

class AudioManager;

// The settings popup behind the parents' gate: the current child's music and sound switches, the
// store's rating page, one share button per messaging app (named after its share option), a way
// on to the parents' panel, and a close button.
//
// Each switch has a knob "Progress" that slides to x = +40 (on) or -40 (off), a fill "OnPart"
// that grows to 1 (on) or shrinks to 0 (off) and, where the template gives one, a text "State"
// that says "On" or "Off". The switches always follow the current child's
// stored values ("0" on, "1" off): half a second after the popup opens, after each press, and at
// once when another child becomes current while the popup is open (beneath the parents' panel,
// where a child can be added or chosen).
class Settings_Screen : public wb::Registered<Settings_Screen> {
public:
  static constexpr float k_open_delay = 0.5f;
  static constexpr float k_switch_time = 0.2f;
  static constexpr float k_knob_on_x = 40.0f;
  static constexpr float k_knob_off_x = -40.0f;
  static constexpr float k_review_delay = 0.4f;
  static constexpr float k_share_delay = 0.5f;
  static constexpr float k_close_delay = 0.5f;
  static constexpr float k_more_settings_delay = 0.4f;
  // The screen that "btn_MoreSettings" opens; it hosts the tabbed parents' panel.
  static constexpr const char* k_parents_panel = "ParentsPanel";

  wb::Ref<wb::Object> MusicOnOff;
  wb::Ref<wb::Object> SoundOnOff;
  std::string SocialShare;

  // Flip the current child's switch. No input lock and no press animation, so two quick presses
  // flip it twice.
  void onMusicClick();
  void onSoundClick();
  void onReviewClick(wb::Object* pressed);
  void onReview();
  // Ignored while input is locked or without an internet connection.
  void onShareClick(wb::Object* pressed);
  void onShare();
  void onCloseButtonPressed(wb::Object* pressed);
  void Close();
  // Opens the parents' panel on its settings tab, over this popup.
  void onMoreSettingsClick(wb::Object* pressed);
  void OpenMoreSettings();

  // After setDelay seconds the knob and the fill move to the on (isEnable) or off position in 0.2 s.
  // A newer call replaces whatever an older one still has running or waiting on that switch, so the
  // switch ends where the last call sent it.
  void SetOnOffAnimation(wb::Object* onOffSwitch, bool isEnable, float setDelay);

  // Both switches to the current child's values, without delay.
  void OnCurrentChildChange();

  static void bind(wb::ClassBinder<Settings_Screen>& c);

protected:
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  static bool IsOn(const char* PrefsName);
  void FlipSwitch(wb::Object* onOffSwitch, const char* PrefsName, void (*store)(AudioManager&, bool));
};
