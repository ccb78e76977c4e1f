/*
 * Puts the three scaler components through one shared script of screen changes, then tests what is
 * particular to single ones. Scalers() describes each kind as data, with a function that adds it
 * and the scales to expect, so the first test can loop over them. A scaler applies its scale on
 * its first frame and afterwards only when a new size is announced while its object is active.
 */
#include "effects/object_scale.h"
#include "effects/particle_scaler.h"
#include "effects/resolution_detector.h"
#include "effects/screen_scale.h"
#include "engine/testing/log_capture.h"
#include "tests/effects/screen_shape_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using wb::Vec2;
using wb::Vec3;
using wb::test::ScreenShapeFixture;

namespace {

// The tolerance allows for rounding in the expected quotients. The path in each message tells
// which object of a tree is off.
void ExpectScale(const wb::Object& o, Vec3 want) {
  Vec3 s = o.transform().local_scale();
  EXPECT_NEAR(s.x, want.x, 1e-5f) << o.path();
  EXPECT_NEAR(s.y, want.y, 1e-5f) << o.path();
  EXPECT_NEAR(s.z, want.z, 1e-5f) << o.path();
}

// One scaler of each kind with its per-object values, the scale each gives on a squarish screen
// of aspect a, and the one on a wide screen.
struct ScalerCase {
  std::string name;
  // Runs on a detached object, so the component has its values before it enters the scene.
  std::function<void(wb::Object&)> add;
  // Takes the aspect because two of the kinds compute from it; ObjectScale ignores it.
  std::function<Vec3(float a)> tall;
  Vec3 wide;
};

std::vector<ScalerCase> Scalers() {
  // x and y differ so that swapped axes would fail.
  const Vec3 wide{1.2f, 1.1f, 1.0f};
  return {
      {"ScreenScale", [wide](wb::Object& o) { o.add_component<ScreenScale>().wideScreenScale = wide; },
       [](float a) {
         // At 960 x 640 this is 1.5 / 1.6 = 0.9375 in x and y, with z left at 1.
         return Vec3{a / 1.6f, a / 1.6f, 1.0f};
       },
       wide},
      {"ObjectScale",
       [wide](wb::Object& o) {
         auto& s = o.add_component<ObjectScale>();
         s.TallScreenScale = {0.8f, 0.7f, 1.0f};
         s.WideScreenScale = wide;
       },
       [](float) {
         return Vec3{0.8f, 0.7f, 1.0f};
       },
       wide},
      {"ParticleScaler", [wide](wb::Object& o) { o.add_component<ParticleScaler>().wideScreenScale = wide; },
       [](float a) {
         // Unlike ScreenScale, z shrinks by the same factor.
         return Vec3{a / 1.6f, a / 1.6f, a / 1.6f};
       },
       wide},
  };
}

} // namespace

TEST(ShapeScalers, ApplyOnTheFirstFrameAndFollowTheAnnouncementOnlyWhileActive) {
  for (const ScalerCase& c : Scalers()) {
    SCOPED_TRACE(c.name);
    ScreenShapeFixture f({960, 640});
    wb::Object& canvas = f.canvas<>();
    std::unique_ptr<wb::Object> made = f.app.world().create_detached("Scaled");
    c.add(*made);
    wb::Object& o = f.app.world().adopt(std::move(made), &canvas);
    // Entering the scene alone changes nothing; the scale comes with the first frame.
    ExpectScale(o, Vec3::one());
    f.app.frames(1);
    ExpectScale(o, c.tall(1.5f));

    // Puts the detector's delayed check behind, so that the changes below come from the window's
    // notice alone.
    f.app.seconds(0.5);
    f.input().resize_screen({1920, 1080});
    ExpectScale(o, c.wide);

    o.set_active(false);
    f.input().resize_screen({960, 640});
    // The inactive object missed the announcement and still has the wide scale on a squarish
    // screen.
    ExpectScale(o, c.wide);
    o.set_active(true);
    ExpectScale(o, c.wide); // activation alone applies nothing
    // Shows that the object listens again after being reactivated: 2048 / 1536 / 1.6 is about
    // 0.8333.
    f.input().resize_screen({2048, 1536});
    ExpectScale(o, c.tall(2048.0f / 1536.0f));
  }
}

TEST(ShapeScalers, AScalerMadeAfterAChangeReadsTheShapeThatHoldsAtItsFirstFrame) {
  ScreenShapeFixture f({1136, 640});
  f.detector();
  f.app.frames(1);
  // The detector first measured a Wide screen, so a scaler that used that earlier shape would not
  // arrive at 0.8333.
  f.input().set_screen_size({2048, 1536});
  f.app.seconds(0.5); // the one check finds the new, squarish screen
  auto& area = f.app.world().create_object("Late", &f.canvas<>()).add_component<ScreenScale>();
  f.app.frames(1);
  ExpectScale(area.object(), {0.8333333f, 0.8333333f, 1.0f});
}

TEST(ShapeScalers, ObjectScaleLogsTheShapeItApplies) {
  // Declared before the fixture, so it is capturing when the component runs its first frame and
  // outlives the app.
  wb::LogCapture log;
  ScreenShapeFixture f({1280, 800});
  f.app.world().create_object("Panel", &f.canvas<>()).add_component<ObjectScale>();
  f.app.frames(1);
  EXPECT_TRUE(log.contains("ObjectScale: Normal"));
}

TEST(ShapeScalers, EveryPartOfAParticleEffectGetsTheRootsScaleAtAnyDepth) {
  ScreenShapeFixture f({960, 640});
  wb::Object& canvas = f.canvas<>();
  std::unique_ptr<wb::Object> effect = f.app.world().create_detached("Sparkles");
  effect->add_component<wb::RectTransform>();
  effect->add_component<ParticleScaler>();
  wb::Object& root = f.app.world().adopt(std::move(effect), &canvas);
  wb::World& w = f.app.world();
  // The parts are added after the root has entered the scene but before its first frame, so the
  // scaler must find them when it applies its scale.
  wb::Object& burst = w.create_object("Burst", &root);
  wb::Object& ring = w.create_object("Ring", &burst);
  wb::Object& spark = w.create_object("Spark", &ring);
  wb::Object& trail = w.create_object("Trail", &root);
  for (wb::Object* part : {&burst, &ring, &spark, &trail}) {
    part->add_component<wb::RectTransform>();
    // The root's scale replaces these values instead of multiplying them; a product would give
    // 1.875, 2.8125 and 3.75.
    part->transform().set_local_scale({2.0f, 3.0f, 4.0f});
  }
  f.app.frames(1);
  for (const wb::Object* part : {&root, &burst, &ring, &spark, &trail}) ExpectScale(*part, {0.9375f, 0.9375f, 0.9375f});
}
