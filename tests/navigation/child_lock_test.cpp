/*
 * Puts close requests and the back key to the main scene with the lock off and on. The test world
 * counts the quits and keeps the flag the host was told, while stack_names() shows whether
 * Parents_Gate was pushed. Input must be allowed before back_key(), as the home screen starts with
 * it locked.
 */
#include "navigation/child_lock.h"
#include "storage/stored_preferences.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

using wb::test::MainSceneTest;
using Strings = std::vector<std::string>;

using ChildLockTest = MainSceneTest;

TEST_F(ChildLockTest, OffByDefaultClosingTheWindowQuitsAsBackOnTheHomeScreenDoes) {
  until_input_allowed();
  EXPECT_FALSE(ChildLock::IsOn());
  EXPECT_FALSE(app.platform.application.child_lock());
  wb::Platform::close_requested().raise();
  EXPECT_EQ(app.platform.application.quit_count(), 1);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
}

TEST_F(ChildLockTest, OnItIsSavedAtOnceAndTheHostIsTold) {
  ChildLock::Set(true);
  EXPECT_TRUE(ChildLock::IsOn());
  EXPECT_TRUE(app.platform.application.child_lock());
  // The fallback is 0, so a 1 can only come from a stored value.
  EXPECT_EQ(app.engine->preferences().get_int(StoredPreferences::IsChildLockOn.name, 0), 1);
  EXPECT_FALSE(app.engine->preferences().has_unsaved_changes()) << "a device's switch survives a pulled plug";
  ChildLock::Set(false);
  EXPECT_FALSE(app.platform.application.child_lock());
}

TEST_F(ChildLockTest, OnBackAndClosingOpenTheGateOnceAndNeverQuit) {
  ChildLock::Set(true);
  until_input_allowed();
  back_key();
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Parents_Gate"}));
  // A close request while the gate is on top adds no second gate.
  wb::Platform::close_requested().raise();
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Parents_Gate"}));
  // Back closes the gate as it closes any popup; closing the window opens it again.
  until_input_allowed();
  back_key();
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  wb::Platform::close_requested().raise();
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "Parents_Gate"}));
  // The count spans the test: two back presses and two close requests have gone by.
  EXPECT_EQ(app.platform.application.quit_count(), 0);
}
