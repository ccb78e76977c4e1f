/*
 * Opens the connection error popup over the home screen through the screen stack and checks how it
 * goes away: not by itself within five seconds, but by its close button or by the back key. Every
 * test first waits until input is allowed, because a press made under a lock is dropped and would
 * prove nothing about the popup.
 */
#include "parents/connection_error.h"

#include "tests/navigation/main_scene_fixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using ConnectionErrorTest = wb::test::MainSceneTest;

constexpr const char* k_close = "Main/UICanvas/ConnectionError/Panel/btn_Close";

TEST_F(ConnectionErrorTest, OpensOnTheStackAndDoesNothingByItself) {
  until_input_allowed();
  ASSERT_NE(stack->SpawnUIScreen("ConnectionError"), nullptr);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "ConnectionError"}));
  EXPECT_TRUE(InputController::canInput()) << "opening takes no lock";
  app.seconds(5);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "ConnectionError"}));
}

TEST_F(ConnectionErrorTest, TheCloseButtonClosesAfterItsPressIsSeenAndOnlyWhileInputIsAllowed) {
  until_input_allowed();
  ASSERT_NE(stack->SpawnUIScreen("ConnectionError"), nullptr);
  InputController::DisableInputForDelay(0.5f);
  click(k_close);
  // A full second outlasts the 0.5 s lock, so the popup still being there shows that the press was
  // thrown away and not kept for later.
  app.seconds(1.0);
  ASSERT_NE(find("Main/UICanvas/ConnectionError"), nullptr) << "a press while input is locked is dropped";

  app.audio->clear_records();
  click(k_close);
  EXPECT_FALSE(InputController::canInput()) << "the press locks input for 0.5 s";
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u) << "the click sound";
  EXPECT_TRUE(app.world().tweens().is_tweening(*find(k_close))) << "the press animation";
  click(k_close); // a second press within the lock
  EXPECT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u);
  // The waits of 0.45 s and 0.1 s put one check on each side of the 0.5 s close.
  app.seconds(0.45);
  EXPECT_NE(find("Main/UICanvas/ConnectionError"), nullptr) << "still open before 0.5 s";
  app.seconds(0.1);
  EXPECT_EQ(find("Main/UICanvas/ConnectionError"), nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_TRUE(InputController::canInput());
}

TEST_F(ConnectionErrorTest, TheBackKeyClosesItThroughTheStack) {
  until_input_allowed();
  ASSERT_NE(stack->SpawnUIScreen("ConnectionError"), nullptr);
  back_key();
  EXPECT_EQ(find("Main/UICanvas/ConnectionError"), nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
}

} // namespace
