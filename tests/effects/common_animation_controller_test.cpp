/*
 * Checks the tween recipes of CommonAnimationController against timelines written out by hand. A
 * timeline is a list of steps (channel, start, duration, end value, ease) from which
 * RecipeTimeline works out the value expected at a given time; the parameterised test runs a
 * recipe on a fresh object and compares six channels on each frame. The other tests cover exact
 * end values, overlapping calls, targets that are destroyed or missing, and the controller's first
 * frame. RecipeTest runs that first frame in SetUp, because it sets the tween service's default
 * ease.
 */
#include "effects/common_animation_controller.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/text.h"
#include "tests/effects/recipe_timeline.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using wb::Ease;
using wb::Vec3;
using wb::test::AppWorld;
using wb::test::Channel;
using wb::test::RecipeTimeline;
using wb::test::scale_steps;
using wb::test::Step;

namespace {

constexpr double k_frame = AppWorld::k_frame;

struct RecipeTest : ::testing::Test {
  AppWorld app;
  CommonAnimationController* recipes = nullptr;

  void SetUp() override {
    recipes = CommonAnimationController::Instance();
    ASSERT_NE(recipes, nullptr);
    app.frames(1); // the controller's first frame
  }
  wb::Object& make(const std::string& name) { return app.world().create_object(name); }
  wb::TweenService& tweens() { return app.world().tweens(); }
  // Frames until the object's transform has no tween left, up to a limit.
  int frames_until_idle(const wb::Object& o, int limit = 300) {
    // Counts from 1, so the result is the number of frames run when the last transform tween
    // ended; -1 means that the limit was reached. A text fade is not seen here, since it belongs
    // to the Text component.
    for (int i = 1; i <= limit; ++i) {
      app.frames(1);
      if (!tweens().is_tweening(o)) return i;
    }
    return -1;
  }
};

// --- every recipe, frame by frame, against its written timeline ---------------------------------

struct RecipeCase {
  // Also becomes the end of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  std::function<void(CommonAnimationController&, wb::Object*)> run;
  std::vector<Step> steps;
  int last_frame; // the frame at 60 per second on which the last step ends
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.name; }

// After a squash to 0.96 by 0.05 s, height and width spring back on separate tracks: height peaks
// at 1.1 at 0.12 s, width at 1.07 at 0.20 s, and both reach 1 at 0.30 s, frame 18. Depth has no
// step back, so it stays at 0.96. A delay d moves all of it later.
std::vector<Step> press_steps(double d) {
  std::vector<Step> s;
  scale_steps(s, d, 0.05, {0.96f, 0.96f, 0.96f});
  s.push_back({Channel::ScaleY, d + 0.05, 0.07, 1.1f});
  s.push_back({Channel::ScaleY, d + 0.12, 0.18, 1.0f});
  s.push_back({Channel::ScaleX, d + 0.05, 0.15, 1.07f});
  s.push_back({Channel::ScaleX, d + 0.20, 0.10, 1.0f});
  return s;
}

// Three scalings end to end, past rest, below it and back: 0.4 + 0.12 + 0.08 = 0.6 s, frame 36.
std::vector<Step> logo_steps() {
  std::vector<Step> s;
  scale_steps(s, 0.0, 0.4, {1.15f, 1.15f, 1.15f}, Ease::InCubic);
  scale_steps(s, 0.4, 0.12, {0.95f, 0.95f, 0.95f}, Ease::InCubic);
  scale_steps(s, 0.52, 0.08, {1.0f, 1.0f, 1.0f}, Ease::InCubic);
  return s;
}

// The object rises until 0.3 s, rocks from 0.2 s to 0.5 s and comes down from 0.52 s, so it hangs
// still for 0.02 s. The end at 0.52 + 0.35 = 0.87 s is 52.2 frames, so the last tween ends on
// frame 53.
std::vector<Step> hop_steps() {
  std::vector<Step> s;
  s.push_back({Channel::PositionY, 0.0, 0.3, 20.0f, Ease::InQuad});
  scale_steps(s, 0.0, 0.2, {1.1f, 1.1f, 1.0f});
  s.push_back({Channel::RotationZ, 0.2, 0.11, 3.0f});
  s.push_back({Channel::RotationZ, 0.31, 0.11, -3.0f});
  s.push_back({Channel::RotationZ, 0.42, 0.08, 0.0f});
  s.push_back({Channel::PositionY, 0.52, 0.35, 0.0f, Ease::OutQuad});
  scale_steps(s, 0.52, 0.35, {1.0f, 1.0f, 1.0f});
  return s;
}

// Shrinking starts at 0.30 s while the last turn runs until 0.35 s, so the two overlap; the end is
// 0.45 s, frame 27.
std::vector<Step> swell_steps() {
  std::vector<Step> s;
  scale_steps(s, 0.0, 0.15, {1.1f, 1.1f, 1.0f});
  s.push_back({Channel::RotationZ, 0.15, 0.08, 3.0f});
  s.push_back({Channel::RotationZ, 0.23, 0.07, -3.0f});
  s.push_back({Channel::RotationZ, 0.30, 0.05, 0.0f});
  scale_steps(s, 0.30, 0.15, {1.0f, 1.0f, 1.0f});
  return s;
}

std::vector<Step> text_steps() {
  std::vector<Step> s;
  s.push_back({Channel::Alpha, 0.0, 0.6, 1.0f});
  scale_steps(s, 0.0, 0.4, {1.1f, 1.2f, 1.0f});
  scale_steps(s, 0.4, 0.2, {1.0f, 1.0f, 1.0f});
  return s;
}

// Two turns start together at d: one reaches -3 within 0.001 s, far less than a frame, and the
// other runs to 3 over 0.15 s. The end is d + 0.6 s: frame 36 without a delay, and 42.6 rounded up
// to 43 with 0.11 s.
std::vector<Step> question_steps(double d) {
  std::vector<Step> s;
  s.push_back({Channel::RotationZ, d, 0.001, -3.0f});
  s.push_back({Channel::PositionY, d, 0.15, 5.0f});
  scale_steps(s, d, 0.23, {1.07f, 1.07f, 1.0f});
  s.push_back({Channel::RotationZ, d, 0.15, 3.0f});
  s.push_back({Channel::RotationZ, d + 0.15, 0.15, -3.0f});
  s.push_back({Channel::RotationZ, d + 0.30, 0.15, 3.0f});
  s.push_back({Channel::RotationZ, d + 0.45, 0.15, 0.0f});
  scale_steps(s, d + 0.45, 0.15, {1.0f, 1.0f, 1.0f});
  s.push_back({Channel::PositionY, d + 0.45, 0.15, 0.0f});
  return s;
}

std::vector<RecipeCase> recipe_cases() {
  using C = CommonAnimationController;
  return {
      {"press", [](C& c, wb::Object* o) { c.Object_Scale_Animation(o, 0.0f); }, press_steps(0.0), 18},
      {"press_after_0_25", [](C& c, wb::Object* o) { c.Object_Scale_Animation(o, 0.25f); }, press_steps(0.25), 33},
      {"press_after_0_1", [](C& c, wb::Object* o) { c.Object_Scale_Animation(o, 0.1f); }, press_steps(0.1), 24},
      {"logo", [](C& c, wb::Object* o) { c.GameLogo_Animation(o); }, logo_steps(), 36},
      {"hop", [](C& c, wb::Object* o) { c.Object_Shake_Move_Rotate_Animation(o); }, hop_steps(), 53},
      {"swell", [](C& c, wb::Object* o) { c.Object_Shake_Rotate_Animation(o); }, swell_steps(), 27},
      {"text", [](C& c, wb::Object* o) { c.Text_Object_Scale_Fading_Animation(o); }, text_steps(), 36},
      {"question", [](C& c, wb::Object* o) { c.Object_Question_Shake_Animation(o, 0.0f); }, question_steps(0.0), 36},
      {"question_after_0_11", [](C& c, wb::Object* o) { c.Object_Question_Shake_Animation(o, 0.11f); },
       question_steps(0.11), 43},
  };
}

struct RecipeTimelineTest : RecipeTest, ::testing::WithParamInterface<RecipeCase> {};

constexpr Channel k_channels[] = {Channel::ScaleX,    Channel::ScaleY,    Channel::ScaleZ,
                                  Channel::RotationZ, Channel::PositionY, Channel::Alpha};

TEST_P(RecipeTimelineTest, FollowsItsTimelineFrameByFrameAndEndsOnTime) {
  const RecipeCase& c = GetParam();
  wb::Object& o = make("Target");
  o.add_component<wb::Text>().set_alpha(0.0f);
  // One slot for each channel, indexed by the enumerator's value. A channel starts from the value
  // kept here and should hold it if the recipe has no step for it.
  float at_call[6];
  for (Channel ch : k_channels) at_call[static_cast<int>(ch)] = wb::test::read_channel(o, ch);
  RecipeTimeline timeline(c.steps);
  // Checks the case table before the recipe: the timeline's end, rounded up to a frame, must match
  // last_frame. Taking off 1e-6 keeps a rounding error such as 18.0000000001 from becoming 19.
  ASSERT_EQ(static_cast<int>(std::ceil(timeline.end() * 60.0 - 1e-6)), c.last_frame) << "the table disagrees";

  c.run(*recipes, &o);
  for (int frame = 1; frame <= c.last_frame + 3; ++frame) {
    app.frames(1);
    for (Channel ch : k_channels) {
      float expected = timeline.value(ch, at_call[static_cast<int>(ch)], frame * k_frame);
      EXPECT_NEAR(wb::test::read_channel(o, ch), expected, 2e-4f)
          << "channel " << static_cast<int>(ch) << " at frame " << frame;
    }
    // The fade runs on the Text component and not on the object, so both have to be asked. The
    // result must turn false exactly on last_frame, neither earlier nor later.
    bool busy = tweens().is_tweening(o) || tweens().is_tweening(*o.get_component<wb::Text>());
    ASSERT_EQ(busy, frame < c.last_frame) << "at frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeTimelineTest, ::testing::ValuesIn(recipe_cases()),
                         [](const ::testing::TestParamInfo<RecipeCase>& p) { return p.param.name; });

// --- exact rest values at the end ---------------------------------------------------------------

TEST_F(RecipeTest, PressEndsAtExactlyOneInWidthAndHeightAndDepthAtSquash) {
  // Three starting scales, one of them zero, show that the end values do not depend on where the
  // press began.
  for (Vec3 before : {Vec3{1.0f, 1.0f, 1.0f}, Vec3{1.3f, 0.7f, 2.0f}, Vec3{0.0f, 0.0f, 0.0f}}) {
    wb::Object& o = make("Button");
    o.transform().set_local_scale(before);
    recipes->Object_Scale_Animation(&o, 0.0f);
    EXPECT_EQ(frames_until_idle(o), 18);
    EXPECT_EQ(o.transform().local_scale().x, 1.0f);
    EXPECT_EQ(o.transform().local_scale().y, 1.0f);
    EXPECT_EQ(o.transform().local_scale().z, 0.96f);
  }
}

TEST_F(RecipeTest, EveryOtherRecipeEndsExactlyAtRest) {
  using Run = std::function<void(wb::Object*)>;
  const std::vector<Run> runs = {
      [&](wb::Object* o) { recipes->GameLogo_Animation(o); },
      [&](wb::Object* o) { recipes->Object_Shake_Move_Rotate_Animation(o); },
      [&](wb::Object* o) { recipes->Object_Shake_Rotate_Animation(o); },
      [&](wb::Object* o) { recipes->Text_Object_Scale_Fading_Animation(o); },
      [&](wb::Object* o) { recipes->Object_Question_Shake_Animation(o, 0.05f); },
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    wb::Object& o = make("Target");
    wb::Text& text = o.add_component<wb::Text>();
    text.set_alpha(0.25f);
    runs[i](&o);
    app.frames(90);
    EXPECT_EQ(o.transform().local_scale(), Vec3::one()) << "recipe " << i;
    EXPECT_EQ(o.transform().local_rotation().z, 0.0f) << "recipe " << i;
    EXPECT_EQ(o.transform().local_position().y, 0.0f) << "recipe " << i;
    // Index 3 is the text recipe, the one that moves alpha, so this line depends on the order of
    // the list above.
    EXPECT_EQ(text.alpha(), i == 3 ? 1.0f : 0.25f) << "recipe " << i;
  }
}

// --- calls that overlap ---------------------------------------------------------------------------

TEST_F(RecipeTest, ASecondPressWhileTheFirstRunsStopsNeither) {
  wb::Object& o = make("Button");
  recipes->Object_Scale_Animation(&o, 0.0f);
  app.frames(6); // 0.1 s: the first press has squashed and is springing back
  size_t first_left = tweens().active_count();
  // A press starts five tweens: one squash for the whole scale, two for height and two for width.
  // At 0.1 s only the squash is done, which leaves four.
  EXPECT_EQ(first_left, 4u);
  recipes->Object_Scale_Animation(&o, 0.0f);
  EXPECT_EQ(tweens().active_count(), first_left + 5);
  // This brings the first press to 0.117 s. Its next tween to end is the height's at 0.12 s, so
  // all nine must still be there.
  app.frames(1);
  EXPECT_EQ(tweens().active_count(), first_left + 5) << "the second press stopped part of the first";
  // The later press is the one that shows, and it ends 0.3 s after its own call.
  EXPECT_EQ(frames_until_idle(o), 17);
  EXPECT_EQ(o.transform().local_scale(), (Vec3{1.0f, 1.0f, 0.96f}));
}

TEST_F(RecipeTest, RecipesOnDifferentObjectsDoNotMeet) {
  wb::Object& a = make("A");
  wb::Object& b = make("B");
  recipes->Object_Scale_Animation(&a, 0.0f);
  recipes->GameLogo_Animation(&b);
  // 0.2 s is half of the logo's first 0.4 s, and 0.5 cubed is 0.125, so its scale is 1 + 0.15 *
  // 0.125 = 1.01875.
  app.frames(12);
  EXPECT_NEAR(b.transform().local_scale().x, 1.0f + 0.15f * 0.125f, 1e-4f); // cubic ease-in half way
  EXPECT_EQ(a.transform().local_scale().x, 1.07f);                          // the width's peak at 0.2 s
  app.frames(24);
  EXPECT_EQ(a.transform().local_scale(), (Vec3{1.0f, 1.0f, 0.96f}));
  EXPECT_EQ(b.transform().local_scale(), Vec3::one());
}

// --- targets that go away, and none at all ------------------------------------------------------

TEST_F(RecipeTest, DestroyingTargetsMidAnimationEndsTheirTweensQuietly) {
  std::vector<wb::Object*> targets;
  for (int i = 0; i < 6; ++i) {
    wb::Object& o = make("Target" + std::to_string(i));
    o.add_component<wb::Text>();
    targets.push_back(&o);
  }
  recipes->Object_Scale_Animation(targets[0], 0.0f);
  recipes->Object_Scale_Animation(targets[1], 0.5f); // still waiting for its delay
  recipes->Object_Shake_Move_Rotate_Animation(targets[2]);
  recipes->Object_Shake_Rotate_Animation(targets[3]);
  recipes->Text_Object_Scale_Fading_Animation(targets[4]);
  recipes->Object_Question_Shake_Animation(targets[5], 0.2f);
  // After 0.13 s the press with 0.5 s and the question shake with 0.2 s are still in their delays,
  // while the others are moving.
  app.frames(8);
  for (wb::Object* o : targets) app.world().destroy(*o);
  app.frames(1);
  EXPECT_EQ(tweens().active_count(), 0u);
  // Runs past the time at which the delayed recipes would have started, so a late use of a
  // destroyed target would come up here.
  app.frames(60);
}

TEST_F(RecipeTest, DestroyingTheTextAloneLeavesTheSwellRunning) {
  wb::Object& o = make("Label");
  wb::Text& text = o.add_component<wb::Text>();
  recipes->Text_Object_Scale_Fading_Animation(&o);
  app.frames(3);
  app.world().destroy(text);
  // 3 + 33 = 36 frames, the recipe's full length: losing the fade does not shorten the scaling.
  EXPECT_EQ(frames_until_idle(o), 33);
  EXPECT_EQ(o.transform().local_scale(), Vec3::one());
}

TEST_F(RecipeTest, NoObjectOrAGoneOneStartsNothing) {
  wb::Object& gone = make("Gone");
  app.world().destroy(gone);
  for (wb::Object* o : {static_cast<wb::Object*>(nullptr), &gone}) {
    recipes->Object_Scale_Animation(o, 0.0f);
    recipes->GameLogo_Animation(o);
    recipes->Object_Shake_Move_Rotate_Animation(o);
    recipes->Object_Shake_Rotate_Animation(o);
    recipes->Text_Object_Scale_Fading_Animation(o);
    recipes->Object_Question_Shake_Animation(o, 0.0f);
  }
  EXPECT_EQ(tweens().active_count(), 0u);
  app.frames(2);
}

TEST_F(RecipeTest, TheTextRecipeWithoutATextStillSwells) {
  wb::Object& o = make("Plain");
  recipes->Text_Object_Scale_Fading_Animation(&o);
  // 24 frames are 0.4 s, the peak of the swell; the 12 frames back to rest make 36.
  app.frames(24);
  EXPECT_EQ(o.transform().local_scale(), (Vec3{1.1f, 1.2f, 1.0f}));
  EXPECT_EQ(frames_until_idle(o), 12);
  EXPECT_EQ(o.transform().local_scale(), Vec3::one());
}

// --- the first frame -----------------------------------------------------------------------------

TEST(CommonAnimationControllerStart, FirstFrameGivesTheTweenServiceItsOwnDefaultEase) {
  // Built without RecipeTest, whose SetUp would already have run the first frame. Linear is set
  // beforehand so that the change to OutQuad can be seen.
  AppWorld app;
  app.world().tweens().set_default_ease(Ease::Linear);
  CommonAnimationController* recipes = CommonAnimationController::Instance();
  ASSERT_NE(recipes, nullptr);
  EXPECT_EQ(recipes->object().name(), "CommonAnimationController");
  EXPECT_EQ(app.world().tweens().default_ease(), Ease::Linear) << "nothing happens before the first frame";
  app.frames(1);
  EXPECT_EQ(app.world().tweens().default_ease(), Ease::OutQuad);
}

} // namespace
