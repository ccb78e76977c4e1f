/*
 * Drives the play screen's slide-to-close control by raising the slider's notices and setting its
 * value directly, with no pointer events. The fixture starts the word cards and keeps pointers
 * into the control; the tests then look at the hint objects, the tween on the hand, and the book
 * and screen stack that tell whether a close has begun. The helpers follow the course of a real
 * drag: touch(), drag_to(), lift().
 */
#include "learning/game_play_close.h"
#include "tests/learning/play_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

using wb::Object;
using wb::Ref;
using wb::test::PlayTest;
using Strings = std::vector<std::string>;

class SlideToCloseTest : public PlayTest {
protected:
  static constexpr const char* k_control = "Main/UICanvas/GamePlay/SlideToClose";

  void SetUp() override {
    PlayTest::SetUp();
    // Input has to be free before the cards start and again before the test's own steps, because a
    // close is refused while input is locked.
    until_input_allowed();
    start_cards(1);
    until_input_allowed();
    control_object = app.world().root().find_child(k_control);
    ASSERT_NE(control_object, nullptr);
    close = control_object->get_component<GamePlayClose>();
    ASSERT_NE(close, nullptr);
    slider_object = control_object->find_child("Slider");
    slider = slider_object->get_component<wb::Slider>();
    ASSERT_EQ(close->slidermenu.get(), slider);
    // Drops the sounds made while the screen opened, so that clicks() counts from the test's first
    // step.
    app.audio->clear_records();
  }
  bool shown(const char* path) {
    Object* o = control_object->find_child(path);
    return o && o->active_in_hierarchy();
  }
  // The hand is left out because a drag hides it; tests that care check it separately.
  bool hint_shown() {
    return shown("BlackBackGround") && shown("Slider/Background") && shown("Slider/CloseTargetImage");
  }
  bool nothing_shown() {
    return !shown("BlackBackGround") && !shown("Slider/Background") && !shown("Slider/CloseTargetImage") &&
           !shown("Slider/HandImage");
  }
  Object& hand() { return *control_object->find_child("Slider/HandImage"); }
  wb::Vec2 hand_place() { return hand().get_component<wb::RectTransform>()->anchored_position(); }
  // The notices as the slider gives them during a drag.
  void touch() { slider->on_pointer_enter_notice().invoke({}); }
  void lift() {
    slider->on_end_drag_notice().invoke({});
    slider->on_pointer_exit_notice().invoke({});
  }
  void drag_to(float value) {
    slider->on_begin_drag_notice().invoke({});
    slider->set_value(value);
  }
  // spoken() and praises() split the one-shots of the card mode between them, so the rest come
  // from other sources: 3 one-shots with 1 word and 1 praise leave 1 click.
  size_t clicks() { return app.audio->records(wb::AudioRecordKind::OneShot).size() - spoken().size() - praises(); }

  Object* control_object = nullptr;
  Object* slider_object = nullptr;
  GamePlayClose* close = nullptr;
  wb::Slider* slider = nullptr;
};

TEST_F(SlideToCloseTest, IdleWhenShown) {
  EXPECT_TRUE(nothing_shown());
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(hand_place(), (wb::Vec2{37.0f, 0.0f}));
}

TEST_F(SlideToCloseTest, TouchShowsTheHintWithOneClickAndLiftingHidesIt) {
  touch();
  EXPECT_EQ(clicks(), 1u);
  EXPECT_TRUE(hint_shown());
  EXPECT_TRUE(shown("Slider/HandImage"));
  const float start_x = hand().transform().world_position().x;
  app.frames(30);
  EXPECT_GT(hand().transform().world_position().x, start_x) << "the hand slides towards the target";
  slider->on_pointer_exit_notice().invoke({});
  EXPECT_TRUE(nothing_shown());
  // kill_tag returns how many tweens it stopped, so 0 means that the exit notice had already ended
  // the hand's tween.
  EXPECT_EQ(app.world().tweens().kill_tag("HandAnim"), 0u) << "the tagged hand tween was stopped";
  EXPECT_EQ(hand_place(), (wb::Vec2{37.0f, 0.0f}));
}

TEST_F(SlideToCloseTest, TheHandTweenIsTaggedAndKeepsRunningHiddenWhileDragging) {
  touch();
  drag_to(0.4f);
  EXPECT_FALSE(shown("Slider/HandImage"));
  EXPECT_EQ(hand_place(), (wb::Vec2{37.0f, 0.0f}));
  EXPECT_TRUE(app.world().tweens().is_tweening(hand()));
  EXPECT_EQ(app.world().tweens().kill_tag("HandAnim"), 1u);
}

TEST_F(SlideToCloseTest, LettingGoShortOfTheEndClosesNothing) {
  touch();
  // The value stops just below 1, the end that closes the screen.
  drag_to(0.99f);
  lift();
  EXPECT_EQ(slider->value(), 0.0f) << "the knob goes back";
  EXPECT_TRUE(nothing_shown());
  // At 60 frames a second this is 1.5 s, longer than the 1.25 s in which a real close reaches the
  // picker.
  app.frames(90);
  EXPECT_FALSE(book().IsShown());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "GamePlay"}));
  EXPECT_NE(mode(), nullptr);
}

TEST_F(SlideToCloseTest, TheEndClosesThePlayScreenOnce) {
  touch();
  drag_to(1.0f);
  // Checked before lift(): reaching the end starts the close, not letting go.
  EXPECT_TRUE(book().IsShown()) << "the way home has begun";
  EXPECT_FALSE(shown("BlackBackGround"));
  lift();
  drag_to(1.0f); // input is locked now: a second close does nothing
  lift();
  app.seconds(1.25);
  EXPECT_EQ(mode(), nullptr) << "the mode is destroyed when the screen is hidden";
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
}

TEST_F(SlideToCloseTest, TheEndWhileInputIsLockedClosesNothing) {
  touch();
  // The lock comes after the touch and before the end is reached, so it alone stops the close. The
  // 5 frames below stay well inside its 1 s.
  InputController::DisableInputForDelay(1.0f);
  drag_to(1.0f);
  lift();
  EXPECT_EQ(slider->value(), 0.0f);
  app.frames(5);
  EXPECT_FALSE(book().IsShown());
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "GamePlay"}));
}

TEST_F(SlideToCloseTest, PauseAndResumeResetTheControl) {
  touch();
  drag_to(0.5f);
  // There is no lift() before the pause, so the reset cannot come from the end-drag or exit
  // notices.
  app.engine->set_paused(true);
  app.engine->set_paused(false);
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(nothing_shown());
  EXPECT_FALSE(app.world().tweens().is_tweening(hand())) << "every tween on the hand is stopped";
}

TEST_F(SlideToCloseTest, TheBackKeyLeavesTheSameWay) {
  back_key();
  EXPECT_TRUE(book().IsShown());
  app.seconds(1.25);
  EXPECT_EQ(mode(), nullptr);
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
}

TEST_F(SlideToCloseTest, StartGamePlayWithoutSubscribersDoesNothing) {
  // Leaving the play first destroys the mode; the assertion below makes sure that no subscriber is
  // left when the start event is raised.
  stack->OnBackButtonPressed(true);
  app.seconds(1.3);
  ASSERT_FALSE(GamePlayUI::OnGameStartEvent.has_subscribers());
  GamePlayUI::Instance->StartGamePlay();
  app.frames(2);
  EXPECT_TRUE(cards().empty());
}
