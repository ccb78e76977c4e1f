/*
 * Drives the stack of open screens on the real main scene and checks what opening, going back and
 * outside destruction do to the entries, the objects, the log and the trace. A popup is copied
 * from a template and leaves the screen beneath it active, while the play screen is an object of
 * the scene that hides the home screen. Back closes a popup on top, quits when the home screen is
 * on top, and leaves play only after a delay. The scene starts with input locked, so tests that
 * press the back key wait for the lock to pass first.
 */
#include "navigation/extention_menthods.h"
#include "navigation/prespawed_screen.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/runtime/engine.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

using wb::test::MainSceneTest;
using Strings = std::vector<std::string>;

namespace {

bool contains(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

using StackTest = MainSceneTest;

TEST_F(StackTest, TheHomeScreenIsTheBottomAndBackOnItQuitsAtOnce) {
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_TRUE(contains(trace, "screen.open MainScreen"));
  until_input_allowed();
  back_key();
  // The quit request is only counted by the test platform, so the test runs on and can look at the
  // stack afterwards.
  EXPECT_EQ(app.platform.application.quit_count(), 1);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"}) << "quitting pops nothing";
}

TEST_F(StackTest, BackWhileLockedDoesNothingUnlessItIgnoresTouch) {
  until_input_allowed();
  wb::Object* popup = stack->SpawnUIScreen("SelectCategories", false, true);
  ASSERT_NE(popup, nullptr);
  InputController::DisableInputForDelay(0.5f);

  back_key(); // dropped by the input gate
  // Calling the stack directly goes round the gate's event and shows that the stack checks the
  // lock itself when the argument is false.
  stack->OnBackButtonPressed(false);
  EXPECT_FALSE(popup->is_destroyed());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));

  // With true the lock is ignored and the popup closes at once. No frame runs before the raw
  // pointer is read again; after a frame the object may be gone, and a Ref is needed instead.
  stack->OnBackButtonPressed(true);
  EXPECT_TRUE(popup->is_destroyed());
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_TRUE(contains(trace, "screen.close SelectCategories"));
  EXPECT_EQ(app.platform.application.quit_count(), 0);
}

TEST_F(StackTest, APopupOpenedTwiceStacksTwoCopiesAndTakesTwoBacks) {
  until_input_allowed();
  // The name is no key for popups: each call makes a new copy with its own entry, and the backs
  // below remove them from the top down.
  wb::Object* first = stack->SpawnUIScreen("SelectCategories", false, true);
  wb::Object* second = stack->SpawnUIScreen("SelectCategories", false, true);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "SelectCategories") << "the copy is named as asked, without (Clone)";
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories", "SelectCategories"}));
  EXPECT_EQ(second->parent(), find("Main/UICanvas")) << "placed under the UI canvas";
  EXPECT_EQ(second->sibling_index(), second->parent()->child_count() - 1) << "drawn above everything";

  stack->OnBackButtonPressed(true);
  EXPECT_TRUE(second->is_destroyed());
  EXPECT_FALSE(first->is_destroyed());
  stack->OnBackButtonPressed(true);
  EXPECT_TRUE(first->is_destroyed());
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
}

TEST_F(StackTest, APopupLeavesTheHomeScreenActiveBeneathIt) {
  until_input_allowed();
  stack->SpawnUIScreen("Parents_Gate", false, true);
  EXPECT_TRUE(home().active_self());
  stack->OnBackButtonPressed(true);
  EXPECT_TRUE(home().active_self());
  EXPECT_EQ(stack->PeekScreen(), &home());
}

TEST_F(StackTest, APreExistingScreenReopenedWhileHeldLeavesTheStackAndTheTopAlone) {
  until_input_allowed();
  wb::Object* popup = stack->SpawnUIScreen("SelectCategories", false, true);
  trace.clear();
  // The home screen is held at the bottom already, so the call returns it and traces the opening
  // but adds no entry. The popup stays on top and is still what the next back would close.
  EXPECT_EQ(stack->SpawnUIScreen("MainScreen", false, true), &home());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
  EXPECT_TRUE(popup->active_self()) << "the top is not hidden";
  EXPECT_EQ(trace, Strings{"screen.open MainScreen"}) << "shown again, not pushed again";
}

TEST_F(StackTest, AFullScreenHidesTheOneBelowAfterReclaimingMemory) {
  until_input_allowed();
  // Opening and closing a popup leaves a cached template that nothing uses, which gives the memory
  // step something to let go. The Ref turns empty once the object is really gone.
  wb::Ref<wb::Object> popup = stack->SpawnUIScreen("SelectCategories", false, true);
  ASSERT_TRUE(popup);
  stack->OnBackButtonPressed(true);
  app.frames(1); // the popup is gone, its template unused
  ASSERT_FALSE(popup);
  // Taken after the popup has gone and before play opens, so the drop in the count belongs to the
  // opening of play.
  size_t cached = app.engine->templates().cached_count();

  wb::Object* play = stack->SpawnUIScreen("GamePlay", false, true);
  ASSERT_EQ(play, find("Main/UICanvas/GamePlay"));
  EXPECT_LT(app.engine->templates().cached_count(), cached) << "unused templates let go before play";
  EXPECT_TRUE(play->active_self());
  EXPECT_FALSE(home().active_self());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "GamePlay"}));
}

TEST_F(StackTest, BackFromPlayShowsHomeWithThePickerAfterOnePointTwoSeconds) {
  until_input_allowed();
  stack->SpawnUIScreen("GamePlay", false, true);
  trace.clear();
  back_key();
  EXPECT_FALSE(InputController::canInput()) << "locked for the way back";
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "GamePlay"})) << "nothing changes before 1.2 s";

  // 1.2 s is 72 frames after the press. This stops at the 71st, the tiny subtraction keeping
  // rounding from adding a frame, and the single frame below is the one on which everything
  // changes.
  app.seconds(1.2 - 1.0 / 60.0 - 1e-9);
  EXPECT_TRUE(find("Main/UICanvas/GamePlay") != nullptr);
  app.frames(1);
  EXPECT_EQ(find("Main/UICanvas/GamePlay"), nullptr) << "hidden";
  EXPECT_TRUE(home().active_self());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
  // The order counts: play closes first, then the home screen is shown, and the picker opens last
  // so that it lies on top.
  EXPECT_EQ(trace, (Strings{"screen.close GamePlay", "screen.open MainScreen", "screen.open SelectCategories"}));
  EXPECT_FALSE(InputController::canInput());
  // 1.2 s and 0.5 s make up the 1.7 s of the lock, which outlasts the change of screens and keeps
  // presses out while it settles.
  app.seconds(0.5);
  EXPECT_TRUE(InputController::canInput()) << "the 1.7 s lock has run out";
}

TEST_F(StackTest, AnUnknownNameOpensNothingAndIsLogged) {
  until_input_allowed();
  wb::LogCapture log;
  EXPECT_EQ(stack->SpawnUIScreen("NoSuchScreen", false, true), nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  EXPECT_TRUE(log.contains("NoSuchScreen", wb::LogLevel::Error));
  EXPECT_EQ(trace.back(), "screen.missing NoSuchScreen") << "a scripted run sees the request";
  EXPECT_TRUE(home().active_self());
}

TEST_F(StackTest, ARecordWhoseObjectIsGoneOpensTheTemplateInstead) {
  wb::Object* play = find("Main/UICanvas/GamePlay");
  ASSERT_EQ(play, nullptr) << "inactive at load";
  // The inactive play screen cannot be found by path, so it is reached through its record.
  PrespawedScreen* record = stack->prespawedScreens().at(1);
  ASSERT_EQ(record->screenName(), "GamePlay");
  app.world().destroy(*record->screenObject.get());
  // The record stays in the list but has no name once its object is destroyed. A search for
  // "GamePlay" therefore misses it and falls through to the template path, where nothing is found
  // either.
  EXPECT_EQ(record->screenName(), "");
  wb::LogCapture log;
  EXPECT_EQ(stack->SpawnUIScreen("GamePlay", false, true), nullptr) << "there is no GamePlay template";
  EXPECT_TRUE(log.contains("Prefabs/UIScreens/GamePlay"));
}

TEST_F(StackTest, EmptyStackOperationsReturnNothing) {
  // Takes off the home screen, the only entry, so that the calls below meet an empty stack.
  stack->PopScreeen();
  EXPECT_EQ(stack->PopScreeen(), nullptr);
  EXPECT_EQ(stack->PeekScreen(), nullptr);
  // Without this wait the lock alone could explain why back does nothing; now it is the empty
  // stack that keeps it from quitting.
  until_input_allowed();
  stack->OnBackButtonPressed(false);
  EXPECT_EQ(app.platform.application.quit_count(), 0);
}

TEST_F(StackTest, PushHoldsEachObjectOnce) {
  // The home screen pushed itself when the scene started, so this is a second push of the same
  // object.
  stack->PushScreen(&home());
  stack->PushScreen(nullptr);
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
}

TEST_F(StackTest, ADestroyedEntryOnTopReadsAsAbsentSoBackStillWorks) {
  until_input_allowed();
  wb::Object* popup = stack->SpawnUIScreen("SelectCategories", false, true);
  app.world().destroy(*popup); // gone without the stack
  // The dead entry is passed over, not returned as null. Back therefore acts on the home screen
  // and quits with a single press.
  EXPECT_EQ(stack->PeekScreen(), &home());
  back_key();
  EXPECT_EQ(app.platform.application.quit_count(), 1);
}

TEST_F(StackTest, SpawnPrefabWithoutDuplicatesWaitsUntilTheNamedObjectIsGone) {
  wb::Object& parent = home();
  const std::string path = "Prefabs/UIScreens/Parents_Gate";
  wb::Object* first = stack->SpawnPrefabFromResources(path, true, &parent, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Parents_Gate") << "no (Clone) suffix";
  EXPECT_EQ(first->parent(), &parent);
  EXPECT_EQ(first->transform().local_scale(), wb::Vec3::one());
  EXPECT_EQ(stack_names(), Strings{"MainScreen"}) << "nothing is pushed";

  // The last argument decides about duplicates: false gives null while the named object exists,
  // true makes another copy regardless.
  EXPECT_EQ(stack->SpawnPrefabFromResources(path, true, &parent, false), nullptr);
  wb::Object* duplicate = stack->SpawnPrefabFromResources(path, true, &parent, true);
  ASSERT_NE(duplicate, nullptr);

  // Both copies are destroyed so that neither can block the next spawn. No frame is run in
  // between, so a destroyed object counts as gone at once.
  app.world().destroy(*first);
  app.world().destroy(*duplicate);
  wb::Object* again = stack->SpawnPrefabFromResources(path, false, &parent, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->parent(), &app.world().root()) << "without the UI parent it stays at the top level";
}

TEST_F(StackTest, ClosingAWindowPopsWhateverIsOnTop) {
  until_input_allowed();
  wb::Object* lower = stack->SpawnUIScreen("Parents_Gate", false, true);
  wb::Object* upper = stack->SpawnUIScreen("SelectCategories", false, true);
  EXPECT_TRUE(ExtentionMenthods::OnWindowDepawned(lower));
  EXPECT_TRUE(lower->is_destroyed()) << "closed at once without a slide-out";
  EXPECT_FALSE(upper->is_destroyed());
  // "<gone>" is the fixture's text for an entry whose object no longer exists. The lower window's
  // entry is still in the stack, while the upper window lives on without one.
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "<gone>"})) << "the top went, not the window";
  EXPECT_TRUE(contains(trace, "screen.close SelectCategories"));

  EXPECT_FALSE(ExtentionMenthods::OnWindowDepawned(lower)) << "a window that is gone";
  EXPECT_FALSE(ExtentionMenthods::OnWindowDepawned(&home())) << "no window animation: no pop";
  EXPECT_EQ(stack->PeekScreen(), &home()) << "the closed window's entry reads as absent";
}

TEST_F(StackTest, AnInactiveStackHearsNoBackKey) {
  until_input_allowed();
  stack->object().set_active(false);
  // This press is lost, not held back: after the stack is active again one more press brings the
  // count to 1, not 2.
  back_key();
  EXPECT_EQ(app.platform.application.quit_count(), 0);
  stack->object().set_active(true);
  back_key();
  EXPECT_EQ(app.platform.application.quit_count(), 1);
}

TEST_F(StackTest, StartUpSetsTheFrameRatePlaysTheIntroAndKnowsTheStoreLink) {
  EXPECT_EQ(app.world().clock().target_frame_rate(), 60);
  EXPECT_EQ(app.platform.application.target_frame_rate(), 60);
  // The fixture has loaded the scene and run its first frame, so start-up is over by now; the size
  // check also shows that the intro was started just once.
  ASSERT_EQ(app.platform.video_player.played().size(), 1u);
  EXPECT_EQ(app.platform.video_player.played()[0], app.platform.directories.content_directory() / "title-intro.mp4");
  stack->OpenRateUS();
  ASSERT_EQ(app.platform.link_opener.opened().size(), 1u);
  EXPECT_EQ(app.platform.link_opener.opened()[0], "market://details?id=app.wordbloom.test");
}
