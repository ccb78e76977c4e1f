/*
 * Runs the app from its first scene to the home screen and checks the state left behind. Scene 0
 * loads the main scene by itself within a few frames, and one more frame runs the first-frame
 * steps, which push the home screen, lock input and start a video. The checks before and after
 * that frame keep the two stages apart. Input permission is static, so the test enables it at both
 * ends.
 */
#include "app/game_ui_controller.h"
#include "effects/common_animation_controller.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "tests/support/app_world.h"

#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

using wb::test::AppWorld;

TEST(StartUp, TheLoadingSceneLoadsTheMainSceneAndTheHomeScreenComesUp) {
  InputController::EnableInput();
  AppWorld app;
  // A value other than 0, so the 0 read later shows that start-up wrote it.
  app.engine->preferences().set_int("LastDisplayGamePlayBG", 3);
  ASSERT_TRUE(app.engine->scenes().load_scene(0));
  ASSERT_NE(app.world().find("Loading"), nullptr);

  int frames = 0;
  // The limit of ten frames turns a scene that never loads into a failed check instead of an
  // endless loop.
  while (!app.world().find("Main") && frames < 10) {
    app.frames(1);
    ++frames;
  }
  ASSERT_NE(app.world().find("Main"), nullptr) << "the main scene replaces the first one";
  EXPECT_EQ(app.world().find("Loading"), nullptr);
  EXPECT_TRUE(app.platform.video_player.played().empty()) << "first-frame steps have not run yet";

  app.frames(1);
  StackManager* stack = StackManager::Instance();
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->GameWindowStack().size(), 1u);
  EXPECT_EQ(stack->PeekScreen(), app.world().find("Main/UICanvas/MainScreen"));
  EXPECT_FALSE(InputController::canInput()) << "the home screen locks input on its first frame";
  EXPECT_EQ(app.engine->preferences().get_int("LastDisplayGamePlayBG", -1), 0);
  EXPECT_EQ(app.platform.video_player.played().size(), 1u);

  GameUIController* ui = GameUIController::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->UICanvas.get(), app.world().find("Main/UICanvas"));
  wb::Object* book = ui->LoadingBookAnimation.get();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->get_component<wb::Canvas>()->enabled()) << "the book is hidden until a transition";
  EXPECT_FALSE(ui->mainCamera);

  // The controllers are found in the scene, not made afresh.
  for (const char* path :
       {"Main/StackManager", "Main/InputController", "Main/GameUIController", "Main/CommonAnimationController",
        "Main/MultiUserController", "Main/AudioManager", "Main/BackgroundMusicController"})
    EXPECT_NE(app.world().find(path), nullptr) << path;
  // Addresses are compared because Instance() makes a new object when it finds no controller; a
  // match shows that the scene's own one is in use.
  EXPECT_EQ(&stack->object(), app.world().find("Main/StackManager"));
  EXPECT_EQ(&CommonAnimationController::Instance()->object(), app.world().find("Main/CommonAnimationController"));
  // The home screen's lock would otherwise carry over to the next test in the same process.
  InputController::EnableInput();
}
