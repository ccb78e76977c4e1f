#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parents' gate: it writes three different numbers from one to nine as words and lets through
// only someone who types them on the keypad, in order. Each key carries its digit after the "_" of
// its name ("Key_7"). A right answer closes the gate and opens the settings; a wrong one clears
// the digits silently and keeps the words. Each opening is a fresh screen with a fresh challenge.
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

protected:
  // The challenge is drawn on the gate's first frame.
  void on_start() override;

private:
  void DrawChallenge();
  void ClearAnswer();
};
