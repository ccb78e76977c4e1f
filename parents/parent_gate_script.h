#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/edit_key.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parents' gate: it writes three different numbers from one to nine as words and lets through
// only someone who types them on the keypad, in order. Each key carries its digit after the "_" of
// its name ("Key_7"). A right answer closes the gate and opens the settings; a wrong one clears
// the digits silently and keeps the words. Each opening is a fresh screen with a fresh challenge.
// After more wrong answers in a row the gate waits a while (ParentGateLockout), draws a new
// challenge and says so to the grown-up in PauseMessage; keys pressed meanwhile do nothing but
// start the wait again. On a desktop the digits may come from the keyboard, and Backspace or
// Delete clears them, as the keys on screen do.
class ParentGateScript : public wb::Registered<ParentGateScript> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_compare_delay = 0.4f;

  struct NumberToString {
    NumberToString(std::int32_t _number, std::string _numberText)
        : NumberInText(std::move(_numberText)), NumberInInt(_number) {}
    std::string NumberInText;
    std::int32_t NumberInInt;
  };

  std::vector<NumberToString> lstNumberToStringDetails;
  wb::Ref<wb::Text> txtDisplayText;
  wb::Ref<wb::Text> txtAnswerText;
  // Shown while the gate waits, its child "Text" saying for how many seconds more; hidden otherwise.
  wb::Ref<wb::Object> PauseMessage;
  std::int32_t correctParentAnswer = 0;
  std::int32_t enterDigitCount = 0;
  const std::int32_t totalNumberCount = 3;

  void MakeAListForRandom();
  void pressKeyPadNumber(wb::Object* thisTransform);
  void deleteNumber(wb::Object* thisTransform);
  void onCloseButtonClick(wb::Object* thisTransform);
  void ComparePassword();

  // The digit a key enters: the second "_"-separated piece of its name, when that is one digit.
  static std::optional<char> KeyDigit(const std::string& keyName);

  static void bind(wb::ClassBinder<ParentGateScript>& c);

  // The wait's message for a number of seconds left (rounded up).
  static std::string PauseMessageText(double secondsLeft);

protected:
  // The challenge is drawn on the gate's first frame.
  void on_start() override;
  void on_enable() override;
  void on_disable() override;
  void on_update() override;

private:
  void DrawChallenge();
  void ClearAnswer();
  // Whether the gate waits now; a key pressed meanwhile starts the wait again.
  bool WaitsAfterKey();
  void ShowPause();
  void ShowSecondsLeft(double secondsLeft);
  double Now() const;
  void OnKeyboardDigit(char32_t character);
  void OnKeyboardEditKey(wb::EditKey key);
  wb::Object* KeyFor(char digit) const;

  std::string m_prompt;
  bool m_prompt_read = false;
  bool m_pause_shown = false;
  // A key was pressed between the third digit and the answer's check.
  bool m_pressed_while_checking = false;
};
