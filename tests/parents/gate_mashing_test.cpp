#include "parents/parent_gate_lockout.h"
#include "parents/parent_gate_script.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/platform/platform.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

namespace {

// A child mashing the parents' gate: taps at 4 a second, each on one of the gate's 12 controls
// (ten digits, Clear and the close button) drawn at random; once the gate is closed, the next tap
// opens it again from the home screen. It runs on the real main scene in simulated time, a frame
// between taps, and counts the sessions in which the settings opened.
class GateMashingTest : public wb::test::MainSceneTest {
protected:
  static constexpr double k_tap_interval = 0.25;
  static constexpr const char* k_gate = "Main/UICanvas/Parents_Gate/Panel/";
  static constexpr std::array<const char*, 12> k_controls = {"Key_0", "Key_1", "Key_2",      "Key_3",
                                                             "Key_4", "Key_5", "Key_6",      "Key_7",
                                                             "Key_8", "Key_9", "btn_Delete", "btn_Close"};

  void SetUp() override {
    wb::Platform::set_random(std::make_unique<wb::Random>(7));
    MainSceneTest::SetUp();
    if (HasFatalFailure()) return;
    until_input_allowed();
  }

  void tap(const std::string& path) {
    if (wb::Object* o = find(path))
      if (auto* button = o->get_component<wb::Button>()) button->press();
  }
  // One session of taps; true when the settings popup opened. Whatever it opened is closed after.
  bool session(int taps, std::mt19937& draw) {
    bool opened = false;
    for (int i = 0; i < taps && !opened; ++i) {
      if (find("Main/UICanvas/Parents_Gate"))
        tap(std::string(k_gate) + k_controls[std::uniform_int_distribution<size_t>(0, 11)(draw)]);
      else
        tap("Main/UICanvas/MainScreen/btn_ParentSection");
      app.engine->tick(k_tap_interval);
      opened = find("Main/UICanvas/Settings_Screen") != nullptr;
    }
    // The next session starts from the home screen, with no wait left over.
    while (stack->GameWindowStack().size() > 1) {
      stack->OnBackButtonPressed(true);
      app.engine->tick(k_tap_interval);
    }
    if (auto* lockout = ParentGateLockout::Instance()) lockout->OnRightAnswer();
    for (int i = 0; i < 8; ++i) app.engine->tick(k_tap_interval);
    return opened;
  }
};

} // namespace

// Fewer than 1 in 200 sessions of 1,000 taps may open the gate. The figure is printed with the
// other reliability figures. The build sets the number of sessions (1000 unless told otherwise,
// fewer under the sanitizers), so that the run stays within seconds.
TEST_F(GateMashingTest, FewerThanOneSessionOfAThousandTapsInTwoHundredOpensTheGate) {
  constexpr int k_sessions = WORDBLOOM_GATE_MASHING_SESSIONS;
  constexpr int k_taps = 1000;
  std::mt19937 draw(20270101);
  int opened = 0;
  for (int s = 0; s < k_sessions; ++s) opened += session(k_taps, draw) ? 1 : 0;
  const double share = static_cast<double>(opened) / k_sessions;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.2f", 100.0 * share);
  std::cout << "[ figures ] gate mashing: " << opened << " of " << k_sessions << " sessions of " << k_taps
            << " random taps (4 a second on the gate's 12 controls) opened it: " << percent << " %, under 0.5 %\n";
  EXPECT_LT(share, 1.0 / 200.0);
}
