/*
 * Draws three number words, collects the digits typed for them and decides whether the settings
 * open. Keypad taps and keyboard keys meet in pressKeyPadNumber and deleteNumber, which append to
 * or clear txtAnswerText; ComparePassword later reads the answer back from that label.
 * enterDigitCount has to agree with the label's length, and while it stands at totalNumberCount a
 * check is pending. The pause itself is kept by ParentGateLockout: the key handlers ask it before
 * they act, and on_update turns its remaining seconds into the message.
 */
#include "parents/parent_gate_script.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "engine/core/translation.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "parents/parent_gate_lockout.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

void ParentGateScript::bind(wb::ClassBinder<ParentGateScript>& c) {
  c.field("txtDisplayText", &ParentGateScript::txtDisplayText);
  c.field("txtAnswerText", &ParentGateScript::txtAnswerText);
  c.field("PauseMessage", &ParentGateScript::PauseMessage);
  c.method("pressKeyPadNumber", &ParentGateScript::pressKeyPadNumber);
  c.method("deleteNumber", &ParentGateScript::deleteNumber);
  c.method("onCloseButtonClick", &ParentGateScript::onCloseButtonClick);
  c.method("ComparePassword", &ParentGateScript::ComparePassword);
}

// Refills the list from scratch, because DrawChallenge erases drawn numbers from it.
void ParentGateScript::MakeAListForRandom() {
  lstNumberToStringDetails.clear();
  static const char* const k_words[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
  for (std::int32_t n = 1; n <= 9; ++n) lstNumberToStringDetails.emplace_back(n, k_words[n - 1]);
}

void ParentGateScript::on_start() {
  DrawChallenge();
  // A gate opened while an earlier pause still runs has to show the message at once; the lockout's
  // record is older than this screen.
  if (ParentGateLockout* lockout = ParentGateLockout::Instance(); lockout && lockout->IsPaused(Now())) ShowPause();
}

void ParentGateScript::on_enable() {
  if (wb::EventSystem* events = wb::EventSystem::of(world())) {
    events->unfocused_character_key().subscribe(this, &ParentGateScript::OnKeyboardDigit);
    events->unfocused_edit_key().subscribe(this, &ParentGateScript::OnKeyboardEditKey);
  }
}

void ParentGateScript::on_disable() {
  if (wb::EventSystem* events = wb::EventSystem::of(world())) {
    events->unfocused_character_key().unsubscribe(this, &ParentGateScript::OnKeyboardDigit);
    events->unfocused_edit_key().unsubscribe(this, &ParentGateScript::OnKeyboardEditKey);
  }
}

double ParentGateScript::Now() const { return world().clock().realtime_since_startup(); }

void ParentGateScript::DrawChallenge() {
  MakeAListForRandom();
  enterDigitCount = 0;
  std::string answer;
  // The words follow whatever the display label carries in the template; a challenge drawn again
  // replaces the words of the one before.
  if (!m_prompt_read) {
    m_prompt = txtDisplayText ? txtDisplayText->text() : std::string();
    m_prompt_read = true;
  }
  std::string display = m_prompt;
  wb::Random& random = wb::Platform::random();
  for (std::int32_t i = 1; i <= totalNumberCount; ++i) {
    const auto count = static_cast<std::int32_t>(lstNumberToStringDetails.size());
    const auto index = static_cast<size_t>(random.range(0, count));
    const NumberToString& drawn = lstNumberToStringDetails[index];
    display += drawn.NumberInText;
    answer += std::to_string(drawn.NumberInInt);
    // Erasing the drawn entry keeps the three numbers different: index 2 gives Three from the full
    // list, and index 2 again then gives Four. It comes after the last use of drawn, a reference
    // into this list that the erase invalidates.
    if (i != totalNumberCount) {
      display += ", ";
      lstNumberToStringDetails.erase(lstNumberToStringDetails.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  if (txtDisplayText) txtDisplayText->set_text(display);
  // Three different digits from 1 to 9 give a value from 123 to 987, so there is no leading zero
  // to lose and stoi cannot overflow.
  correctParentAnswer = std::stoi(answer);
}

std::optional<char> ParentGateScript::KeyDigit(const std::string& keyName) {
  const size_t first = keyName.find('_');
  if (first == std::string::npos) return std::nullopt;
  // npos is the largest size_t, so min turns "no second underscore" into the end of the name.
  // "Key_7" gives first 3 and end 5, one character between; "Key_12" gives end 6 and "Key_" end 4,
  // and both are refused.
  const size_t end = std::min(keyName.find('_', first + 1), keyName.size());
  if (end != first + 2) return std::nullopt;
  const char digit = keyName[first + 1];
  if (digit < '0' || digit > '9') return std::nullopt;
  return digit;
}

void ParentGateScript::pressKeyPadNumber(wb::Object* thisTransform) {
  // Noted before the guards below, which return for a key pressed during the check; after them the
  // flag would never be set.
  if (enterDigitCount >= totalNumberCount) m_pressed_while_checking = true;
  // canInput comes first because WaitsAfterKey has an effect: it restarts a running pause, which a
  // key refused by the input lock must not do.
  if (!InputController::canInput() || WaitsAfterKey() || enterDigitCount >= totalNumberCount || !thisTransform) return;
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
    // The lock of 0.5 s outlasts the 0.4 s until the check.
    InputController::DisableInputForDelay(k_press_lock);
    invoke("ComparePassword", k_compare_delay, [this] { ComparePassword(); });
  }
}

void ParentGateScript::deleteNumber(wb::Object* thisTransform) {
  if (enterDigitCount >= totalNumberCount) m_pressed_while_checking = true;
  if (!InputController::canInput() || WaitsAfterKey()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(thisTransform, 0.0f);
  ClearAnswer();
}

void ParentGateScript::ClearAnswer() {
  if (txtAnswerText) txtAnswerText->set_text("");
  enterDigitCount = 0;
}

void ParentGateScript::ComparePassword() {
  const std::string typed = txtAnswerText ? txtAnswerText->text() : std::string();
  std::int32_t answer = 0;
  auto [at, error] = std::from_chars(typed.data(), typed.data() + typed.size(), answer);
  // The whole text has to be one number that fits; empty, overflowing or partly read text counts
  // as a wrong answer.
  const bool read = !typed.empty() && error == std::errc() && at == typed.data() + typed.size();
  ParentGateLockout* lockout = ParentGateLockout::Instance();
  // Read and reset in one step, so that keys pressed during this check do not count against the
  // next answer.
  const bool pressedWhileChecking = std::exchange(m_pressed_while_checking, false);
  if (!read || answer != correctParentAnswer) {
    ClearAnswer();
    // A result of 0 means no wait: the same words stay and can be answered again. Otherwise the
    // words change, so the pause cannot be spent on working out the old ones.
    if (lockout && lockout->OnWrongAnswer(Now(), pressedWhileChecking) > 0.0) {
      DrawChallenge();
      ShowPause();
    }
    return;
  }
  // Comes before the stack lookup, so a right answer is recorded even when no stack manager exists
  // to change the screen.
  if (lockout) lockout->OnRightAnswer();
  StackManager* stack = StackManager::Instance();
  if (!stack) return;
  stack->OnBackButtonPressed(true);
  stack->SpawnUIScreen("Settings_Screen", false, true);
}

// Does not ask WaitsAfterKey, so the gate can be closed during a pause without restarting it.
void ParentGateScript::onCloseButtonClick(wb::Object* /*thisTransform*/) {
  if (!InputController::canInput()) return;
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

bool ParentGateScript::WaitsAfterKey() {
  ParentGateLockout* lockout = ParentGateLockout::Instance();
  if (!lockout || !lockout->IsPaused(Now())) return false;
  // Restart first, then show, so that the message jumps back to the full wait.
  lockout->OnKeyDuringPause(Now());
  ShowPause();
  return true;
}

std::string ParentGateScript::PauseMessageText(double secondsLeft) {
  // Rounding up keeps the message from reading 0 while the wait runs: 9.2 shows 10 and 0.3 shows
  // 1. A negative rest counts as 0.
  const auto seconds = static_cast<long>(std::ceil(std::max(secondsLeft, 0.0)));
  return wb::format(
      wb::tr_plural("Too many tries.\nPlease wait {} second\nwithout touching the keys,\nthen type the new "
                    "numbers.",
                    "Too many tries.\nPlease wait {} seconds\nwithout touching the keys,\nthen type the "
                    "new numbers.",
                    seconds),
      seconds);
}

void ParentGateScript::ShowPause() {
  wb::Object* message = PauseMessage.get();
  ParentGateLockout* lockout = ParentGateLockout::Instance();
  // Without a message object m_pause_shown stays false and on_update has nothing to do; the keys
  // are still held back by WaitsAfterKey.
  if (!message || !lockout) return;
  message->set_active(true);
  m_pause_shown = true;
  ShowSecondsLeft(lockout->SecondsLeft(Now()));
}

void ParentGateScript::ShowSecondsLeft(double secondsLeft) {
  wb::Object* message = PauseMessage.get();
  wb::Object* label = message ? message->find_child("Text") : nullptr;
  auto* text = label ? label->get_component<wb::Text>() : nullptr;
  if (!text) return;
  const std::string shown = PauseMessageText(secondsLeft);
  // on_update comes here repeatedly during a pause, while the text changes about once a second, so
  // an unchanged text is not set again.
  if (text->text() != shown) text->set_text(shown);
}

// While the wait's message shows, it counts down, and it goes when the wait is over.
void ParentGateScript::on_update() {
  if (!m_pause_shown) return;
  ParentGateLockout* lockout = ParentGateLockout::Instance();
  if (lockout && lockout->IsPaused(Now())) {
    ShowSecondsLeft(lockout->SecondsLeft(Now()));
    return;
  }
  if (wb::Object* message = PauseMessage.get()) message->set_active(false);
  m_pause_shown = false;
}

// Searches the objects below the gate depth first with its own stack. An inactive key or one
// without a Button is passed over, and a name without a digit gives an empty optional, which
// equals no character.
wb::Object* ParentGateScript::KeyFor(char digit) const {
  std::vector<const wb::Object*> open{&object()};
  while (!open.empty()) {
    const wb::Object* o = open.back();
    open.pop_back();
    if (o != &object() && o->active_in_hierarchy() && KeyDigit(o->name()) == digit && o->get_component<wb::Button>())
      return const_cast<wb::Object*>(o);
    for (size_t i = 0; i < o->child_count(); ++i) open.push_back(o->child(i));
  }
  return nullptr;
}

// A digit typed on the keyboard presses the key on screen that carries it, with all its rules.
void ParentGateScript::OnKeyboardDigit(char32_t character) {
  // The range has to be checked before the cast to char, which could turn another character into a
  // digit: U+0137 would become 0x37, the character 7.
  if (character < U'0' || character > U'9') return;
  if (wb::Object* key = KeyFor(static_cast<char>(character))) pressKeyPadNumber(key);
}

void ParentGateScript::OnKeyboardEditKey(wb::EditKey key) {
  if (key != wb::EditKey::Backspace && key != wb::EditKey::Delete) return;
  // Goes through deleteNumber, so Backspace clears all digits typed, not just the last, and
  // restarts a running pause.
  deleteNumber(object().find_child("Panel/btn_Delete"));
}
