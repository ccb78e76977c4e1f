#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

#include <string>

// The home screen: a play button that opens the category picker and two buttons for grown-ups
// that open the parents' gate. It is the bottom of the screen stack, and back on it ends the app.
class MainScreen : public wb::Registered<MainScreen> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_mode_lock = 2.5f;
  static constexpr float k_start_game_delay = 0.8f;

  std::string ModeName;

  // The home screen lets the back key through; the stack then ends the app.
  bool OnBackButton() const { return true; }
  void OnPlayButtonClick(wb::Object* thisTransform);
  void OnParentSectionClick(wb::Object* thisTransform);
  void OnChildButtonClick(wb::Object* thisTransform);
  // The direct way into a play mode: modeName is the pressed button, named after the mode.
  void SelectGameMode(wb::Object* modeName);
  void StartGame();

  static void bind(wb::ClassBinder<MainScreen>& c);

protected:
  void on_create() override;
  void on_start() override;

private:
  // The press pattern of the three buttons; false when the press is dropped.
  static bool Press(wb::Object* thisTransform);
  static void Open(const std::string& screenName);
};
