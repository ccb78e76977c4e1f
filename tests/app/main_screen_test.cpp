/*
 * Presses buttons in the loaded main scene and follows each press through the input lock, the
 * click sound, the press animation and the screen stack. An accepted press locks input for half a
 * second, and a press made within that time is dropped without sound or effect. Tests that need a
 * press to count therefore wait with until_input_allowed() first. The last test checks that the
 * engine reports no work due once the screen has settled.
 */
#include "learning/main_screen.h"
#include "tests/navigation/main_scene_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using wb::test::MainSceneTest;
using Strings = std::vector<std::string>;

using HomeScreenTest = MainSceneTest;

TEST_F(HomeScreenTest, APressDuringTheFirstLockIsDropped) {
  // The precondition of this test: input has to be locked already, or the press below would be
  // accepted.
  ASSERT_FALSE(InputController::canInput());
  click("Main/UICanvas/MainScreen/btn_Play");
  app.frames(1);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_EQ(find("Main/UICanvas/SelectCategories"), nullptr);
}

TEST_F(HomeScreenTest, EachButtonLocksAnimatesAndOpensItsScreen) {
  struct Case {
    const char* button;
    const char* screen;
  };
  for (Case c : {Case{"btn_Play", "SelectCategories"}, Case{"btn_ParentSection", "Parents_Gate"},
                 Case{"btn_Child", "Parents_Gate"}}) {
    SCOPED_TRACE(c.button);
    until_input_allowed();
    const std::string button = std::string("Main/UICanvas/MainScreen/") + c.button;
    // Drops the sounds of earlier cases, so the single click counted below belongs to this press.
    app.audio->clear_records();
    click(button);
    EXPECT_EQ(stack_names(), (Strings{"MainScreen", c.screen}));
    auto clicks = app.audio->records(wb::AudioRecordKind::OneShot);
    ASSERT_EQ(clicks.size(), 1u) << "the click sound";
    EXPECT_EQ(clicks[0].source, "AudioManager");
    EXPECT_FALSE(InputController::canInput()) << "locked for 0.5 s";
    EXPECT_TRUE(app.world().tweens().is_tweening(*find(button))) << "the press animation runs on the button";

    click(button); // a second press within the lock
    // Still the home screen and the one opened by the first press; an accepted second press would
    // have opened another.
    EXPECT_EQ(stack_names().size(), 2u);
    EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u) << "no sound for a dropped press";
    app.seconds(0.5);
    EXPECT_TRUE(InputController::canInput());
    // Closes the opened screen so that the next case starts from the home screen alone, as its
    // expected stack requires.
    stack->OnBackButtonPressed(true);
    app.seconds(0.5);
  }
}

TEST_F(HomeScreenTest, ThePickersCloseButtonClosesThroughTheStackOnlyWhileInputIsAllowed) {
  until_input_allowed();
  click("Main/UICanvas/MainScreen/btn_Play");
  ASSERT_NE(find("Main/UICanvas/SelectCategories"), nullptr);
  click("Main/UICanvas/SelectCategories/Panel/btn_Close");
  // An accepted close finishes within this time, as the second attempt below shows, so a screen
  // still present means the press was dropped.
  app.seconds(0.5);
  EXPECT_NE(find("Main/UICanvas/SelectCategories"), nullptr) << "dropped: the play press still locks input";
  until_input_allowed();
  click("Main/UICanvas/SelectCategories/Panel/btn_Close");
  EXPECT_NE(find("Main/UICanvas/SelectCategories"), nullptr) << "the press animation is seen first";
  EXPECT_FALSE(InputController::canInput()) << "the close press locks input too";
  app.seconds(0.5);
  EXPECT_EQ(find("Main/UICanvas/SelectCategories"), nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
}

TEST_F(HomeScreenTest, TheHomeScreenAllowsBack) {
  auto* screen = home().get_component<MainScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->OnBackButton());
  EXPECT_TRUE(stack->doAllowPerformBack(&home()));
}

// The window runs no frames while nothing is due: a home screen left alone must settle to nothing
// due at all, and a press must make frames due again for its animation and its screen.
TEST_F(HomeScreenTest, LeftAloneItSettlesToNothingDueUntilAPress) {
  // Long enough for the first input lock and the opening animations to run out.
  app.seconds(10.0);
  EXPECT_EQ(app.engine->next_due_in(), std::numeric_limits<double>::infinity());
  click("Main/UICanvas/MainScreen/btn_Play");
  // Zero means a frame is due now, infinity that nothing is scheduled; the press has to move the
  // engine from the second to the first.
  EXPECT_EQ(app.engine->next_due_in(), 0.0);
  app.seconds(10.0);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
  EXPECT_EQ(app.engine->next_due_in(), std::numeric_limits<double>::infinity());
}
