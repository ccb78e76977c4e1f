#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

#include <string>

// The tabbed parents' panel: a column of tab buttons "btn-" + tab under TabSelectionPanel, each
// with "Selectbtn" (shown while its tab is open) and "Txt-Deselect" (shown while it is closed), and
// one content object per tab, named after it, under SelectionDetailsPanel, whose drawing layer
// (its Canvas) is on only while the tab is open. Exactly one tab is open at a time.
//
// Three tabs carry a "badge" until they are first opened; whether each has been seen is kept in
// the preference store. "BadgeForWhyItsFree" goes from 0 to 1, the two others from 1 to 0, and
// none of them ever back. Opening a badge tab for the first time tells every listening panel
// through the profile store's more-apps event, and each hides the badges already seen.
class Setting_Panel : public wb::Registered<Setting_Panel> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_close_delay = 0.5f;

  wb::Ref<wb::Object> TabSelectionPanel;
  wb::Ref<wb::Object> SelectionDetailsPanel;
  std::string CurrentOpenTab = "SettingScreen";

  // "WhyItsFree" opens that tab, "MoreApps" the "KidsGames" tab (while the current child's "Show
  // more apps" is on), anything else "SettingScreen".
  void OpenSettingsScreen(const std::string& currentScreen);
  // The tab is the piece of the button's name after "-"; the open tab's own button does nothing.
  void onTabButtonClicked(wb::Object* pressed);
  void onCloseButtonPressed(wb::Object* pressed);
  void Close();
  // Marks a badge tab as seen, once, and announces it.
  void CheckAndFireAnimation(const std::string& TabName);
  void OpenCloseTabSelectionDetails(const std::string& tabName, bool isOpen);
  // Hides the badges of the tabs already seen; never shows one again. Shows or hides the kids'
  // games tab by the current child's "Show more apps".
  void onMoreAppData();
  void ShowKidsGamesTab();
  static bool MoreAppsShown();

  static void bind(wb::ClassBinder<Setting_Panel>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  void HideBadge(const char* button) const;
};
