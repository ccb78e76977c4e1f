#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/toggle.h"

#include <array>
#include <string>
#include <utility>

// The fuller settings page of the parents' panel: six switches and two rows of options of the
// current child, the add-child control that names that child, and the buttons for rating,
// sharing, the report card, worksheets, visible mode, translation errors and languages. Every
// value it changes is the current child's and is saved in that child's document at once.
//
// The page shows the stored values on its first frame and whenever the current child changes;
// while it sets its own switches it acts on none of their events, so showing another child's
// values stores nothing.
class Setting_Screen_old : public wb::Registered<Setting_Screen_old> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_open_delay = 0.4f;
  static constexpr float k_long_delay = 0.5f;
  static constexpr float k_share_popup_delay = 0.8f;
  static constexpr float k_share_popup_lock = 0.9f;
  static constexpr float k_wobble_time = 2.0f;
  static constexpr float k_wobble_angle = -5.0f;

  wb::Ref<wb::Toggle> toggle_Music;
  wb::Ref<wb::Toggle> toggle_Sound;
  wb::Ref<wb::Toggle> toggle_ReportGenerate;
  wb::Ref<wb::Toggle> toggle_MoreApps;
  wb::Ref<wb::Toggle> toggle_EnableSkip;
  wb::Ref<wb::Toggle> toggle_VerbalPraise;
  wb::Ref<wb::Object> levelOption;
  wb::Ref<wb::Object> learnTill;
  wb::Ref<wb::Object> addChild;
  wb::Ref<wb::Object> clickLevelOption;
  wb::Ref<wb::Object> clickLevelTill;
  bool isEnableToClick = false;
  std::string SocialShare;

  void onMusicClick(bool status);
  void onSoundClick(bool status);
  void onReportGenerateClick(bool status);
  void onMoreAppsClick(bool status);
  void onEnableSkipClick(bool status);
  void onVerbalPraiseClick(bool status);

  void onReviewClick(wb::Object* pressed);
  void onAddChildClick(wb::Object* pressed);
  void onReportTranslationErrorClick(wb::Object* pressed);
  void onSelectLanguageClick(wb::Object* pressed);
  void onReportCardClick(wb::Object* pressed);
  void onPrintWorkSheetClick(wb::Object* pressed);
  void onVisibleModeClick(wb::Object* pressed);
  // The family's backup: "Back up" and "Restore" open their screens.
  void onBackUpClick(wb::Object* pressed);
  void onRestoreClick(wb::Object* pressed);
  void onOurWordsClick(wb::Object* pressed);
  // Ignored without an internet connection.
  void onShareClick(wb::Object* pressed);
  void onLevelOptionsClick(wb::Object* pressed);
  void onLearnTillClick(wb::Object* pressed);

  void onReview();
  void onAddChild();
  void onReportTranslationError();
  // Opens the "Language" popup, where the current child's word language is chosen.
  void onSelectLanguage();
  void onReportCard();
  void onPrintWorkSheet();
  void onVisibleMode();
  void onBackUp();
  void onRestore();
  void onOurWords();
  void onShare();

  void OnSetDefaultSettings();
  static void EnableDisableOptions(wb::Object* options, bool isEnable);

  static void bind(wb::ClassBinder<Setting_Screen_old>& c);

protected:
  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  void CountLaunchOfSettingscreen();
  void shareKidsEducationPopup();
  void onRateUsThumbs();
  std::array<std::pair<wb::Toggle*, const char*>, 6> Switches() const;
  void ShowSwitchStates() const;
  // Acts on a switch event only when a parent flipped it.
  bool AcceptSwitch(wb::Toggle* toggle, bool status);
  bool StoreSwitch(wb::Toggle* toggle, const char* PrefsName, bool status);
  // Clicks, locks and calls the action after the delay; false when input is locked.
  bool PressButton(float delay, const char* name, void (Setting_Screen_old::*action)());
  void SelectOption(wb::Object* pressed, wb::Ref<wb::Object>& selected, const char* PrefsName);
  void ShowOption(wb::Object* row, wb::Ref<wb::Object>& selected, const char* PrefsName);
  static void Open(const char* screenName);
};
