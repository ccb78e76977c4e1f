/*
 * Types answers into the parents' gate over the real home screen and checks both ways out: the
 * right digits open the settings, wrong ones are cleared and soon cost a wait. Simulated time lets
 * a test stop just before and just after the comparison, 0.4 s after the third digit. The outcome
 * hangs on shared state: the platform's random generator, which must be replaced before the gate
 * opens to fix its challenge, the InputController lock, and the wrong answers counted in
 * ParentGateLockout. The rule of the waits is also tested alone, with made-up times.
 */
#include "parents/parent_gate_lockout.h"
#include "parents/parent_gate_script.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/platform/platform.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// There is no zero, so an answer does not start with one and keeps its three digits when it is
// turned from a number into text.
const std::map<std::string, int> k_values = {{"One", 1}, {"Two", 2},   {"Three", 3}, {"Four", 4}, {"Five", 5},
                                             {"Six", 6}, {"Seven", 7}, {"Eight", 8}, {"Nine", 9}};

// The last word has no separator behind it and is added after the loop: "Two, Seven, One" has two
// separators and gives three words. An empty text gives one empty word, not an empty list.
Strings split_words(const std::string& text) {
  Strings words;
  size_t from = 0;
  for (size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", from)) {
    words.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  words.push_back(text.substr(from));
  return words;
}

// The gate opened over the real home screen, drawing from a generator with a known seed.
class ParentGateTest : public wb::test::MainSceneTest {
protected:
  static constexpr const char* k_gate = "Main/UICanvas/Parents_Gate";

  // The generator is replaced before the scene loads, so whatever the scene draws follows from the
  // seed as well.
  void SetUp() override {
    wb::Platform::set_random(std::make_unique<wb::Random>(k_seed));
    MainSceneTest::SetUp();
  }

  // Waits first because closing the gate by its button locks input. The script belongs to the
  // gate, so do not use the reference once the gate has closed.
  ParentGateScript& open_gate() {
    until_input_allowed();
    stack->SpawnUIScreen("Parents_Gate", false, true);
    app.frames(1); // the challenge is drawn on the gate's first frame
    wb::Object* gate = find(k_gate);
    EXPECT_NE(gate, nullptr);
    return *gate->get_component<ParentGateScript>();
  }
  void close_gate() {
    stack->OnBackButtonPressed(true);
    app.frames(1);
  }
  std::string words() { return text("Panel/txtDisplayText"); }
  std::string answer() { return text("Panel/AnswerBox/txtAnswerText"); }
  std::string text(const std::string& below) {
    return find(std::string(k_gate) + "/" + below)->get_component<wb::Text>()->text();
  }
  void type(char digit) { click(std::string(k_gate) + "/Panel/Key_" + digit); }
  void type(const std::string& digits) {
    for (char d : digits) type(d);
  }
  // Three digits that differ from the right answer in the first place only.
  static std::string wrong_for(const ParentGateScript& gate) {
    std::string right = std::to_string(gate.correctParentAnswer);
    // Nine goes round to 1 and not to 0, so the result keeps three digits from 1 to 9: 412 gives
    // 512, and 924 gives 124.
    right[0] = right[0] == '9' ? '1' : static_cast<char>(right[0] + 1);
    return right;
  }
  // Compares whole lines, so the text must match the trace exactly.
  bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

  static constexpr std::uint32_t k_seed = 2024;
};

} // namespace

// The name is cut at the underscores and the second piece must be exactly one digit. "Key_12" is
// too long and "Key7" has no second piece. What comes before the first underscore does not matter:
// "Pad_9" gives 9.
TEST(ParentGateKeys, TheDigitIsTheSecondPieceOfTheName) {
  struct Case {
    const char* name;
    std::optional<char> digit;
  };
  for (Case c : {Case{"Key_7", '7'}, Case{"Key_0", '0'}, Case{"Key_3_big", '3'}, Case{"Pad_9", '9'},
                 Case{"Key_", std::nullopt}, Case{"Key_12", std::nullopt}, Case{"Key7", std::nullopt},
                 Case{"Key_x", std::nullopt}, Case{"btn_Delete", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParentGateScript::KeyDigit(c.name), c.digit);
  }
}

TEST_F(ParentGateTest, EveryChallengeIsThreeDifferentNumbersWrittenAsWordsAndReadAsItsAnswer) {
  for (std::uint32_t seed = 0; seed < 150; ++seed) {
    SCOPED_TRACE(seed);
    // Must come before open_gate, since the challenge is drawn on the gate's first frame.
    wb::Platform::set_random(std::make_unique<wb::Random>(seed));
    ParentGateScript& gate = open_gate();
    const Strings drawn = split_words(words());
    ASSERT_EQ(drawn.size(), 3u) << words();
    std::string digits;
    for (const std::string& w : drawn) {
      ASSERT_TRUE(k_values.count(w)) << "not a number word: '" << w << "' in '" << words() << "'";
      // Digits are joined in the order of the words: "Three, One, Nine" gives "319".
      digits += std::to_string(k_values.at(w));
    }
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u) << words();
    EXPECT_EQ(std::to_string(gate.correctParentAnswer), digits);
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(gate.enterDigitCount, 0);
    // Nine numbers less the first two drawn leaves seven.
    EXPECT_EQ(gate.lstNumberToStringDetails.size(), 7u) << "the last number drawn stays in the list";
    close_gate();
  }
}

TEST_F(ParentGateTest, TheSameSeedDrawsTheSameChallengeAndTwoOpeningsDrawAnew) {
  open_gate();
  const std::string one = words();
  close_gate();
  open_gate();
  const std::string two = words();
  EXPECT_NE(one, two) << "a second opening draws a fresh challenge";
  close_gate();

  // This generator starts right at the gate, while the first one was set before the scene loaded.
  // The challenges agree as long as nothing else draws from it in between.
  wb::Platform::set_random(std::make_unique<wb::Random>(k_seed));
  open_gate();
  EXPECT_EQ(words(), one) << "the seed decides the challenge";

  // Over many seeds the second opening repeats the first about once in 504 draws.
  int repeats = 0;
  // Three different numbers out of nine can be drawn in 9 * 8 * 7 = 504 orders, so 100 pairs
  // should give about 0.2 repeats. The limit of 3 leaves room for chance, while a gate that kept
  // its challenge would reach 100.
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    close_gate();
    wb::Platform::set_random(std::make_unique<wb::Random>(seed));
    open_gate();
    const std::string a = words();
    close_gate();
    open_gate();
    repeats += a == words() ? 1 : 0;
  }
  EXPECT_LE(repeats, 3);
}

TEST_F(ParentGateTest, DigitsAppearAsTypedAndAFourthIsIgnored) {
  ParentGateScript& gate = open_gate();
  const std::string wrong = wrong_for(gate);
  app.audio->clear_records();
  type(wrong[0]);
  EXPECT_EQ(answer(), wrong.substr(0, 1));
  EXPECT_TRUE(InputController::canInput()) << "only the third digit locks input";
  EXPECT_TRUE(app.world().tweens().is_tweening(*find(std::string(k_gate) + "/Panel/Key_" + wrong[0])));
  type(wrong[1]);
  type(wrong[2]);
  EXPECT_EQ(answer(), wrong);
  EXPECT_EQ(gate.enterDigitCount, 3);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 3u) << "a click for each digit";

  // Two guards are tried in turn. This press meets the input lock; the one after EnableInput meets
  // the full count. Neither may add a digit or a click.
  type('5');
  InputController::EnableInput(); // even with input allowed the count is full
  type('5');
  EXPECT_EQ(answer(), wrong);
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 3u);
}

TEST_F(ParentGateTest, AWrongAnswerClearsTheDigitsAfterTheComparisonAndKeepsTheWords) {
  ParentGateScript& gate = open_gate();
  const std::string challenge = words();
  const int right = gate.correctParentAnswer;
  type(wrong_for(gate));
  // Stops at 0.35 s, just short of the comparison; the next step of 0.1 s goes past it.
  app.seconds(0.35);
  EXPECT_EQ(answer(), wrong_for(gate)) << "compared 0.4 s after the third digit";
  app.seconds(0.1);
  EXPECT_EQ(answer(), "");
  EXPECT_EQ(gate.enterDigitCount, 0);
  EXPECT_EQ(words(), challenge);
  EXPECT_EQ(gate.correctParentAnswer, right);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Parents_Gate"}));
  EXPECT_FALSE(traced("screen.open Settings_Screen"));

  // Now 0.55 s after the third digit the input lock is over. A first wrong answer costs no wait,
  // so the same challenge can be answered at once.
  app.seconds(0.1);
  ASSERT_TRUE(InputController::canInput()) << "the parent may try again once the lock ends";
  type(std::to_string(right));
  app.seconds(0.5);
  EXPECT_EQ(find(k_gate), nullptr);
}

TEST_F(ParentGateTest, DeleteClearsEveryDigit) {
  ParentGateScript& gate = open_gate();
  const std::string right = std::to_string(gate.correctParentAnswer);
  type(right.substr(0, 2));
  ASSERT_EQ(answer(), right.substr(0, 2));
  app.audio->clear_records();
  click(std::string(k_gate) + "/Panel/btn_Delete");
  EXPECT_EQ(answer(), "");
  EXPECT_EQ(gate.enterDigitCount, 0);
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u);
  EXPECT_TRUE(app.world().tweens().is_tweening(*find(std::string(k_gate) + "/Panel/btn_Delete")));
  // Three digits are needed again: the two cleared ones no longer count.
  type(right.substr(0, 2));
  // Longer than the 0.4 s to a comparison. A gate still open shows that two digits did not
  // complete an answer.
  app.seconds(0.5);
  EXPECT_NE(find(k_gate), nullptr);
  type(right.substr(2));
  app.seconds(0.5);
  EXPECT_EQ(find(k_gate), nullptr);
}

TEST_F(ParentGateTest, TheRightAnswerClosesTheGateAndAsksForTheSettings) {
  ParentGateScript& gate = open_gate();
  type(std::to_string(gate.correctParentAnswer));
  app.seconds(0.35);
  EXPECT_NE(find(k_gate), nullptr);
  app.seconds(0.1);
  EXPECT_EQ(find(k_gate), nullptr);
  EXPECT_TRUE(traced("screen.close Parents_Gate"));
  // The settings popup opens right after the gate closed, on top of the home screen.
  const auto closed = std::find(trace.begin(), trace.end(), "screen.close Parents_Gate");
  // The search starts at the closing line, so an opening traced before it would not count. If the
  // gate had not closed, the search would be empty and fail.
  EXPECT_NE(std::find(closed, trace.end(), "screen.open Settings_Screen"), trace.end());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Settings_Screen"}));
}

TEST_F(ParentGateTest, EveryControlIsDeadWhileInputIsLocked) {
  ParentGateScript& gate = open_gate();
  const std::string right = std::to_string(gate.correctParentAnswer);
  // One digit is entered first, so that a Delete getting through the lock would show.
  type(right[0]);
  for (const char* control : {"Key_5", "btn_Delete", "btn_Close"}) {
    SCOPED_TRACE(control);
    // Locked anew for each control: one second outlasts the single frame below, so none is tried
    // after the lock has run out.
    InputController::DisableInputForDelay(1.0f);
    app.audio->clear_records();
    click(std::string(k_gate) + "/Panel/" + control);
    app.frames(1);
    EXPECT_EQ(answer(), right.substr(0, 1));
    EXPECT_NE(find(k_gate), nullptr);
    EXPECT_TRUE(app.audio->records(wb::AudioRecordKind::OneShot).empty());
  }
}

TEST_F(ParentGateTest, TheCloseButtonAndTheBackKeyCloseTheGateWithoutPassing) {
  open_gate();
  app.audio->clear_records();
  click(std::string(k_gate) + "/Panel/btn_Close");
  EXPECT_EQ(find(k_gate), nullptr);
  EXPECT_FALSE(InputController::canInput());
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});

  open_gate();
  // A half-typed answer must not keep the back key from closing the gate.
  type('1');
  back_key();
  EXPECT_EQ(find(k_gate), nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_FALSE(traced("screen.open Settings_Screen"));
}

// The waits run 0, 10, 20, 40, 80 and 160 seconds, and stay at 160. A key pressed during the check
// costs a first wrong answer its free try, but adds nothing once the longest wait is reached.
TEST(ParentGateLockoutRule, OneWrongAnswerIsFreeThenEachWaitsTwiceAsLongUpToTheLongest) {
  wb::test::AppWorld app;
  auto& lockout = app.world().create_object("Lockout").add_component<ParentGateLockout>();
  struct Case {
    bool pressedWhileChecking;
    double wait;
  };
  const Case k_cases[] = {{false, 0.0},  {false, 10.0},  {false, 20.0},  {false, 40.0},
                          {false, 80.0}, {false, 160.0}, {false, 160.0}, {true, 160.0}};
  double now = 0.0;
  for (const Case& c : k_cases) {
    SCOPED_TRACE(lockout.wrongAnswersInARow);
    EXPECT_EQ(lockout.OnWrongAnswer(now, c.pressedWhileChecking), c.wait);
    EXPECT_EQ(lockout.IsPaused(now), c.wait > 0.0);
    // Moves to the exact end of the wait, which already counts as over. The answers come at 0, 0,
    // 10, 30, 70, 150, 310 and 470 seconds.
    now += c.wait;
    EXPECT_FALSE(lockout.IsPaused(now));
  }
  // A key during a wait starts it again; a right answer forgets every wrong one.
  lockout.OnWrongAnswer(now, false);
  // With 10 of the 160 seconds left, the key brings back the full 160.
  lockout.OnKeyDuringPause(now + 150.0);
  EXPECT_DOUBLE_EQ(lockout.SecondsLeft(now + 150.0), 160.0);
  lockout.OnRightAnswer();
  EXPECT_FALSE(lockout.IsPaused(now + 150.0));
  EXPECT_EQ(lockout.OnWrongAnswer(now, false), 0.0);
  // A first wrong answer typed on while it was being checked is no parent's slip.
  lockout.OnRightAnswer();
  // Treated like a second wrong answer: 10 seconds instead of none.
  EXPECT_EQ(lockout.OnWrongAnswer(now, true), 10.0);
}

TEST_F(ParentGateTest, AfterTwoWrongAnswersTheGateWaitsWithANewChallengeAndKeysRestartTheWait) {
  ParentGateScript& gate = open_gate();
  const std::string first = words();
  // The 0.6 s lets the comparison and the input lock pass, so the next three digits are accepted.
  // The second wrong answer starts the ten-second wait.
  for (int i = 0; i < 2; ++i) {
    type(wrong_for(gate));
    app.seconds(0.6);
  }
  wb::Object* message = find(std::string(k_gate) + "/Panel/PauseMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(text("Panel/PauseMessage/Text"),
            "Too many tries.\nPlease wait 10 seconds\nwithout touching the keys,\nthen type the new numbers.");
  EXPECT_NE(words(), first) << "a new challenge";
  EXPECT_EQ(split_words(words()).size(), 3u);
  // Read after the new challenge is drawn; the answer to the first one would be wrong by now.
  const std::string right = std::to_string(gate.correctParentAnswer);

  app.seconds(6.0);
  // About 6.2 s of the wait have passed, and the 3.8 s left are shown as 4. The position checked
  // is where the message's second line starts.
  EXPECT_EQ(text("Panel/PauseMessage/Text").find("Please wait 4 seconds"), std::string("Too many tries.\n").size());
  type(right[0]); // ignored, and the ten seconds start again
  EXPECT_EQ(answer(), "");
  // Without the restart the wait would have ended long before this. After the key, 9.5 s is still
  // inside the ten seconds and 10.1 s is past them.
  app.seconds(9.5);
  EXPECT_TRUE(message->active_self());
  app.seconds(0.6);
  EXPECT_FALSE(message->active_self());
  type(right);
  app.seconds(0.5);
  EXPECT_EQ(find(k_gate), nullptr);
  EXPECT_TRUE(traced("screen.open Settings_Screen"));
}

TEST_F(ParentGateTest, AKeyPressedWhileTheAnswerIsCheckedMakesAFirstWrongAnswerWait) {
  ParentGateScript& gate = open_gate();
  type(wrong_for(gate));
  // Pressed within the 0.4 s before the comparison. That alone turns the free first mistake into a
  // ten-second wait.
  type('5'); // enters nothing: the answer is being checked
  EXPECT_EQ(answer(), wrong_for(gate));
  app.seconds(0.6);
  EXPECT_TRUE(find(std::string(k_gate) + "/Panel/PauseMessage"));
}
