/*
 * Draws the gate's challenge on start, gathers the typed digits in the answer label and compares
 * them with the drawn number. The last allowed digit starts the comparison by itself, after a
 * short delay during which input is locked. A right answer swaps the gate for the settings through
 * the screen stack; a wrong one leaves the challenge standing for another try.
 */
#include "parents/parent_gate_script.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <algorithm>
#include <charconv>

void ParentGateScript::bind(wb::ClassBinder<ParentGateScript>& c) {
  c.field("txtDisplayText", &ParentGateScript::txtDisplayText);
  c.field("txtAnswerText", &ParentGateScript::txtAnswerText);
  c.method("pressKeyPadNumber", &ParentGateScript::pressKeyPadNumber);
  c.method("deleteNumber", &ParentGateScript::deleteNumber);
  c.method("onCloseButtonClick", &ParentGateScript::onCloseButtonClick);
  c.method("ComparePassword", &ParentGateScript::ComparePassword);
}

// DrawChallenge removes drawn entries from the list, so it has to be refilled before a new draw.
void ParentGateScript::MakeAListForRandom() {
  lstNumberToStringDetails.clear();
  static const char* const k_words[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
  for (std::int32_t n = 1; n <= 9; ++n) lstNumberToStringDetails.emplace_back(n, k_words[n - 1]);
}

void ParentGateScript::on_start() { DrawChallenge(); }

void ParentGateScript::DrawChallenge() {
  MakeAListForRandom();
  enterDigitCount = 0;
  std::string answer;
  // The words follow whatever the display label carries in the template.
  std::string display = txtDisplayText ? txtDisplayText->text() : std::string();
  wb::Random& random = wb::Platform::random();
  for (std::int32_t i = 1; i <= totalNumberCount; ++i) {
    const auto count = static_cast<std::int32_t>(lstNumberToStringDetails.size());
    // The index is used unchecked, so it must stay below count, which shrinks from 9 to 8 to 7
    // over the three draws.
    const auto index = static_cast<size_t>(random.range(0, count));
    const NumberToString& drawn = lstNumberToStringDetails[index];
    display += drawn.NumberInText;
    answer += std::to_string(drawn.NumberInInt);
    if (i != totalNumberCount) {
      display += ", ";
      // Erasing the entry keeps a number from being drawn twice. It also invalidates the reference
      // drawn, so the word and the digit are taken first.
      lstNumberToStringDetails.erase(lstNumberToStringDetails.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  if (txtDisplayText) txtDisplayText->set_text(display);
  // Drawing four, nine and two shows "Four, Nine, Two" and stores 492. Three digits without a zero
  // fit the integer and keep their length.
  correctParentAnswer = std::stoi(answer);
}

std::optional<char> ParentGateScript::KeyDigit(const std::string& keyName) {
  const size_t first = keyName.find('_');
  if (first == std::string::npos) return std::nullopt;
  // Without a second "_" the piece runs to the end of the name. "Key_7" has its "_" at 3 and ends
  // at 5, so it passes; "Key_12" ends at 6 and "Key_" at 4, and both are refused.
  const size_t end = std::min(keyName.find('_', first + 1), keyName.size());
  if (end != first + 2) return std::nullopt;
  const char digit = keyName[first + 1];
  if (digit < '0' || digit > '9') return std::nullopt;
  return digit;
}

void ParentGateScript::pressKeyPadNumber(wb::Object* thisTransform) {
  // The count check drops further keys once three digits are in, until ClearAnswer resets it.
  if (!InputController::canInput() || enterDigitCount >= totalNumberCount || !thisTransform) return;
  const std::optional<char> digit = KeyDigit(thisTransform->name());
  if (!digit) {
    // A fault of the gate's template: such a key could make the answer unreadable.
    wb::log_error("ParentGateScript: key '{}' carries no digit", thisTransform->name());
    return;
  }
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  ++enterDigitCount;
  if (txtAnswerText) txtAnswerText->set_text(txtAnswerText->text() + *digit);
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(thisTransform, 0.0f);
  if (enterDigitCount == totalNumberCount) {
    // The lock of 0.5 s outlasts the 0.4 s before the comparison, so the delete key cannot empty
    // the answer in between.
    InputController::DisableInputForDelay(k_press_lock);
    invoke("ComparePassword", k_compare_delay, [this] { ComparePassword(); });
  }
}

void ParentGateScript::deleteNumber(wb::Object* thisTransform) {
  if (!InputController::canInput()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(thisTransform, 0.0f);
  // Delete takes back the whole entry, not just the last digit.
  ClearAnswer();
}

// Label and count must change together: old digits would run into the next try, and a count left
// at three would block the keys.
void ParentGateScript::ClearAnswer() {
  if (txtAnswerText) txtAnswerText->set_text("");
  enterDigitCount = 0;
}

void ParentGateScript::ComparePassword() {
  const std::string typed = txtAnswerText ? txtAnswerText->text() : std::string();
  std::int32_t answer = 0;
  auto [at, error] = std::from_chars(typed.data(), typed.data() + typed.size(), answer);
  // from_chars stops at the first character that is no digit, so "49x" would read as 49; requiring
  // it to reach the end refuses such text.
  const bool read = !typed.empty() && error == std::errc() && at == typed.data() + typed.size();
  if (!read || answer != correctParentAnswer) {
    ClearAnswer();
    return;
  }
  StackManager* stack = StackManager::Instance();
  if (!stack) return;
  // The gate has to leave first. The back rule acts on the top screen, which would be the settings
  // if they were opened before it.
  stack->OnBackButtonPressed(true);
  stack->SpawnUIScreen("Settings_Screen", false, true);
}

void ParentGateScript::onCloseButtonClick(wb::Object* /*thisTransform*/) {
  if (!InputController::canInput()) return;
  // The lock keeps a quick second press from applying the back rule to the screen beneath.
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
