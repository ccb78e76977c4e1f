/*
 * Checks how popup windows slide in and out on the real main scene, and how their dark backdrop
 * fades along. A window is opened through the stack, which starts its animation; the tests then
 * step the clock and read the panel's position and the backdrop's alpha. Both movements take 0.4
 * s, or 24 frames, the panel at an even pace and the backdrop with an ease-out.
 */
#include "navigation/extention_menthods.h"
#include "navigation/window_transition.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

using wb::test::MainSceneTest;

namespace {

// The pointers do not own anything and hold only while the window exists. All are null when the
// screen could not be opened.
struct Window {
  wb::Object* root = nullptr;
  WindowTransition* transition = nullptr;
  wb::RectTransform* panel = nullptr;
  wb::Image* backdrop = nullptr;
};

} // namespace

class WindowTransitionTest : public MainSceneTest {
protected:
  // The name must be that of a screen with a window animation, since the panel and backdrop are
  // taken from its transition. No frame is run here, so the caller sees the starting position.
  Window open(const std::string& name) {
    Window w;
    w.root = stack->SpawnUIScreen(name, false, true);
    if (!w.root) return w;
    w.transition = w.root->get_component<WindowTransition>();
    w.panel = w.transition->WindowContent->get_component<wb::RectTransform>();
    w.backdrop = w.transition->imgBlackBG.get();
    return w;
  }
  float panel_y(const Window& w) const { return w.panel->anchored_position().y; }
};

TEST_F(WindowTransitionTest, ThePanelDropsInLinearlyFrom1200AndTheBackdropFadesTo075) {
  Window w = open("SelectCategories");
  ASSERT_TRUE(w.root && w.panel && w.backdrop);
  EXPECT_FLOAT_EQ(panel_y(w), 1200.0f) << "placed above the screen at once";
  EXPECT_FLOAT_EQ(w.backdrop->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(w.panel->anchored_position().x, 0.0f) << "x stays";

  // 0.4 s at 60 frames a second is 24 frames, 50 units each.
  for (int frame = 1; frame <= 24; ++frame) {
    app.frames(1);
    EXPECT_NEAR(panel_y(w), 1200.0f - 50.0f * static_cast<float>(frame), 1e-2f) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(panel_y(w), 0.0f);
  EXPECT_FLOAT_EQ(w.backdrop->alpha(), 0.75f);
  app.frames(5);
  EXPECT_FLOAT_EQ(panel_y(w), 0.0f) << "it rests there";
}

TEST_F(WindowTransitionTest, TheBackdropFadeUsesTheDefaultEaseOut) {
  Window w = open("Parents_Gate");
  ASSERT_TRUE(w.backdrop);
  app.frames(12); // halfway: quadratic ease-out gives 3/4 of the way
  // At half the time the ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way, and the way leads
  // from 0 to 0.75, so alpha is 0.5625. An even fade would give 0.375.
  EXPECT_NEAR(w.backdrop->alpha(), 0.75f * 0.75f, 1e-3f);
}

TEST_F(WindowTransitionTest, SwitchedOffSpawnStepsLeaveThePanelAndBackdropAlone) {
  Window w = open("Parents_Gate");
  ASSERT_TRUE(w.transition);
  // The slide-in that began with opening needs 24 frames; it has to be over, or it would still
  // move the panel and the backdrop below.
  app.frames(30);
  w.transition->doAnimateOnSpawn = false;
  w.transition->doShowOpacityOnSpawn = false;
  // 0.2 is neither the start nor the end of the fade, so a fade that ran after all would show.
  w.backdrop->set_alpha(0.2f);
  w.transition->OnWindowSpawn();
  app.frames(3);
  EXPECT_FLOAT_EQ(panel_y(w), 0.0f);
  EXPECT_FLOAT_EQ(w.backdrop->alpha(), 0.2f);
}

TEST_F(WindowTransitionTest, TheSlideOutGoesTo1500BelowThenRemovesOrHidesTheWindow) {
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "RemoveOnDespawn" : "keep");
    Window w = open("SelectCategories");
    ASSERT_TRUE(w.transition);
    app.frames(30);
    // Without this the window would close at once and there would be no slide to measure.
    w.transition->doAnimateOnDespawn = true;
    w.transition->RemoveOnDespawn = remove;
    wb::Ref<wb::Object> root = w.root; // the window may be gone after the slide
    EXPECT_TRUE(ExtentionMenthods::OnWindowDepawned(w.root));
    app.frames(12);
    // Half of the 24 frames takes the panel half-way to -1500. The backdrop has by then lost three
    // quarters of its 0.75, which leaves 0.1875.
    EXPECT_NEAR(panel_y(w), -750.0f, 1e-2f);
    EXPECT_NEAR(w.backdrop->alpha(), 0.75f * 0.25f, 1e-3f) << "fading out with the default ease";
    EXPECT_TRUE(root);
    app.frames(12);
    // Once removed, the window leaves the Ref empty, and w.panel must not be read any more; hence
    // the position check only for the window that is kept.
    EXPECT_EQ(!root, remove);
    if (!remove) {
      EXPECT_FALSE(root->active_self());
      EXPECT_FLOAT_EQ(panel_y(w), -1500.0f);
    }
  }
}

TEST_F(WindowTransitionTest, ResetRectTransformFillsTheParent) {
  wb::Object* popup = stack->SpawnUIScreen("Parents_Gate", false, true);
  ASSERT_NE(popup, nullptr);
  auto* rect = popup->get_component<wb::RectTransform>();
  // Offsets and scale are set off their resting values first, so that the checks below can only
  // pass if the reset has changed them.
  rect->set_offset_min({10.0f, 20.0f});
  rect->set_offset_max({-30.0f, 5.0f});
  popup->transform().set_local_scale({2.0f, 2.0f, 2.0f});
  ExtentionMenthods::ResetRectTransform(popup);
  EXPECT_EQ(rect->offset_min(), (wb::Vec2{0.0f, 0.0f}));
  EXPECT_EQ(rect->offset_max(), (wb::Vec2{0.0f, 0.0f}));
  EXPECT_EQ(rect->size(), (wb::Vec2{1136.0f, 640.0f}));
  EXPECT_EQ(popup->transform().local_scale(), wb::Vec3::one());
  EXPECT_FALSE(ExtentionMenthods::OnWindowSpawned(&home())) << "no window animation on the home screen";
}
