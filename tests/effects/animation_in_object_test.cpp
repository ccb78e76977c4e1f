/*
 * Checks the idle motion that AnimationInObject gives an object: a height stretch and a tilt that
 * loop out and back once SetDelay has passed. make() builds an object detached, sets its values
 * and lets it enter the world; the tests then step the simulated clock by frames of 1/60 s and
 * read the transform, the tween counts and thisRectTransform, which stays empty until the delay is
 * over. Later tests deactivate, disable or destroy the object, leave out its rectangle, or build
 * it from a template and copy it.
 */
#include "effects/animation_in_object.h"
#include "effects/common_animation_controller.h"
#include "engine/assets/object_template.h"
#include "engine/assets/template_parser.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using wb::test::AppWorld;

namespace {

// Zero for both motions starts neither loop, so a test names only the values it needs. Designated
// initialisers must follow this order of fields. The default AnimationTime of 0.5 s makes a half
// cycle 30 frames.
struct IdleValues {
  float MoveYPosition = 0.0f;
  float RotateZValue = 0.0f;
  float SetDelay = 0.0f;
  float AnimationTime = 0.5f;
};

struct IdleMotionTest : ::testing::Test {
  AppWorld app;

  // An object with a rectangle and the idle motion, entering the scene with its values set.
  AnimationInObject& make(IdleValues v, bool with_rect = true) {
    // Built outside the world because activation starts the motion: without a delay the loops
    // begin at once, so values or a rectangle set after adopt() would come too late.
    std::unique_ptr<wb::Object> detached = app.world().create_detached("Idle");
    if (with_rect) detached->add_component<wb::RectTransform>();
    auto& idle = detached->add_component<AnimationInObject>();
    idle.MoveYPosition = v.MoveYPosition;
    idle.RotateZValue = v.RotateZValue;
    idle.SetDelay = v.SetDelay;
    idle.AnimationTime = v.AnimationTime;
    app.world().adopt(std::move(detached));
    return idle;
  }
  wb::TweenService& tweens() { return app.world().tweens(); }
  static float y_scale(const AnimationInObject& a) { return a.object().transform().local_scale().y; }
  static float z_turn(const AnimationInObject& a) { return a.object().transform().world_rotation().z; }
};

TEST_F(IdleMotionTest, StretchAndTiltLoopBackAndForthInStep) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .RotateZValue = 10.0f});
  ASSERT_NE(idle.thisRectTransform.get(), nullptr) << "without a delay the loops start on activation";
  EXPECT_EQ(tweens().active_count(), 2u);
  struct Sample {
    int frame;
    float y, z;
  };
  // Linear half cycles of 0.5 s: out to the end value, back to rest, out again.
  const Sample samples[] = {{15, 1.1f, 5.0f}, {30, 1.2f, 10.0f}, {45, 1.1f, 5.0f},
                            {60, 1.0f, 0.0f}, {75, 1.1f, 5.0f},  {600, 1.0f, 0.0f}};
  // Sample frames count from the start, so only the difference is run; the last step is 600 - 75 =
  // 525 frames. Frame 600 ends ten full cycles of 60 frames, so drift would show there.
  int at = 0;
  for (const Sample& s : samples) {
    app.frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(y_scale(idle), s.y, 1e-4f) << "frame " << s.frame;
    EXPECT_NEAR(z_turn(idle), s.z, 1e-3f) << "frame " << s.frame;
    EXPECT_EQ(idle.object().transform().local_scale().x, 1.0f);
  }
  EXPECT_EQ(tweens().active_count(), 2u) << "the loops never end by themselves";
}

TEST_F(IdleMotionTest, AValueOfZeroOrLessStartsNoLoopForIt) {
  struct Case {
    float move, rotate;
    bool stretches, tilts;
  };
  const Case cases[] = {{-1.0f, 10.0f, false, true},
                        {1.2f, -5.0f, true, false},
                        {0.0f, 0.0f, false, false},
                        {-2.0f, -2.0f, false, false}};
  for (const Case& c : cases) {
    AnimationInObject& idle = make({.MoveYPosition = c.move, .RotateZValue = c.rotate});
    // Half way out a running loop shows clearly: 1.2 gives a height of 1.1. After a whole cycle of
    // 60 frames it would be back at rest and look like no loop.
    app.frames(15);
    EXPECT_EQ(y_scale(idle) != 1.0f, c.stretches) << c.move << " " << c.rotate;
    EXPECT_EQ(z_turn(idle) != 0.0f, c.tilts) << c.move << " " << c.rotate;
    EXPECT_NE(idle.thisRectTransform.get(), nullptr) << "the look-up happens whatever the values";
    app.world().destroy(idle.object());
    app.frames(1);
  }
}

TEST_F(IdleMotionTest, TheLoopsWaitForTheDelayAfterEachActivation) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .SetDelay = 0.5f});
  // 0.5 s is 30 frames, so frame 29 is the last one on which nothing may have happened.
  app.frames(29);
  EXPECT_EQ(y_scale(idle), 1.0f);
  EXPECT_EQ(idle.thisRectTransform.get(), nullptr) << "looked up only when the delay has passed";
  app.frames(1); // the sequence resumes and the loop takes this frame's step at once
  EXPECT_NE(idle.thisRectTransform.get(), nullptr);
  // One step of a 30-frame half cycle: 0.2 / 30 = 0.0067. The 14 frames after it make 15 steps,
  // half way to 1.2.
  EXPECT_NEAR(y_scale(idle), 1.0f + 0.2f / 30.0f, 1e-4f);
  app.frames(14);
  EXPECT_NEAR(y_scale(idle), 1.1f, 1e-4f);
}

TEST_F(IdleMotionTest, DeactivationStopsTheLoopsWhereTheyStandAndReactivationRestartsThem) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .RotateZValue = 10.0f, .SetDelay = 0.25f});
  app.frames(15 + 14); // the delay, then half way out (the loops step on the frame the delay ends)
  ASSERT_NEAR(y_scale(idle), 1.1f, 1e-4f);
  idle.object().set_active(false);
  EXPECT_FALSE(tweens().is_tweening(idle.object()));
  app.frames(30);
  EXPECT_NEAR(y_scale(idle), 1.1f, 1e-4f);
  EXPECT_NEAR(z_turn(idle), 5.0f, 1e-3f);

  idle.object().set_active(true);
  app.frames(14); // the delay runs again; nothing moves meanwhile
  EXPECT_NEAR(y_scale(idle), 1.1f, 1e-4f);
  EXPECT_FALSE(tweens().is_tweening(idle.object()));
  app.frames(15); // half way from where it stood to the end value
  // Half way from 1.1 to 1.2 is 1.15, and from 5 to 10 it is 7.5; a restart from rest would give
  // 1.1 and 5 again.
  EXPECT_NEAR(y_scale(idle), 1.15f, 1e-4f);
  EXPECT_NEAR(z_turn(idle), 7.5f, 1e-3f);
  EXPECT_EQ(tweens().active_count(), 2u);
}

TEST_F(IdleMotionTest, DeactivationDuringTheFirstDelayKillsNothingAndLeavesNothingRunning) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .SetDelay = 0.5f});
  // The press recipe gives the same object tweens that are not the idle motion's. Deactivating
  // before the rectangle is looked up must leave them alone; they end by themselves after 0.3 s,
  // well within the 60 frames.
  CommonAnimationController::Instance()->Object_Scale_Animation(&idle.object(), 0.0f);
  app.frames(2);
  idle.object().set_active(false);
  EXPECT_TRUE(tweens().is_tweening(idle.object())) << "nothing of the idle motion's was there to kill";
  app.frames(60);
  EXPECT_EQ(tweens().active_count(), 0u);
  EXPECT_EQ(idle.thisRectTransform.get(), nullptr);
}

TEST_F(IdleMotionTest, DisablingOnlyTheComponentDuringTheDelayStartsNoLoopsLater) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .SetDelay = 0.25f});
  app.frames(5);
  idle.set_enabled(false);
  app.frames(5);
  idle.set_enabled(true);
  // By now 40 frames have run in all. That is enough for the 15-frame delay whether it counts from
  // activation or anew from the enable at frame 10, so a second start would show as a second loop.
  app.frames(30);
  EXPECT_EQ(tweens().active_count(), 1u) << "one loop, not one per enable";
}

TEST_F(IdleMotionTest, DestroyingTheObjectMidLoopEndsItsLoops) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .RotateZValue = 10.0f});
  app.frames(10);
  app.world().destroy(idle.object());
  app.frames(2);
  EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(IdleMotionTest, AnObjectWithoutARectangleStartsNoLoops) {
  AnimationInObject& idle = make({.MoveYPosition = 1.2f, .RotateZValue = 10.0f}, false);
  app.frames(15);
  EXPECT_EQ(tweens().active_count(), 0u);
  // Deactivation finds no loops to stop and no rectangle; the test only needs it to run through.
  idle.object().set_active(false);
  app.frames(1);
}

// As the scenes set it: by field names in a template, and copied with its object.
TEST_F(IdleMotionTest, TemplatesSetTheFourValuesAndACopyAnimatesItsOwnRectangle) {
  const char* xml = R"(<Object name="Star">
  <RectTransform/>
  <AnimationInObject MoveYPosition="1.2" RotateZValue="8" SetDelay="0.25" AnimationTime="0.5"/>
</Object>)";
  wb::TemplateParser parser(app.engine->classes(), "Star.xml");
  auto node = parser.parse(xml, "Star");
  ASSERT_TRUE(node) << node.error().text();
  wb::ObjectTemplate star("Star.xml", node.take());
  auto tree = star.instantiate(app.world(), {});
  ASSERT_TRUE(tree) << tree.error().text();
  wb::Object& original = app.world().adopt(tree.take());
  auto* idle = original.get_component<AnimationInObject>();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->MoveYPosition, 1.2f);
  EXPECT_EQ(idle->RotateZValue, 8.0f);
  EXPECT_EQ(idle->SetDelay, 0.25f);
  EXPECT_EQ(idle->AnimationTime, 0.5f);
  app.frames(20);
  ASSERT_TRUE(tweens().is_tweening(original));

  // The copy is taken once the original has looked its rectangle up; deactivated during its own
  // first delay, it must not stop the original's loops.
  wb::Object& copy = app.world().instantiate(original);
  auto* copied = copy.get_component<AnimationInObject>();
  ASSERT_NE(copied, nullptr);
  // The copy may hold its own rectangle or none yet. If it held the original's, deactivating the
  // copy could stop the wrong loops.
  EXPECT_NE(copied->thisRectTransform.get(), idle->thisRectTransform.get());
  copy.set_active(false);
  EXPECT_TRUE(tweens().is_tweening(original));
}

} // namespace
