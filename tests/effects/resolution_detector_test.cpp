/*
 * Checks how the ratio of screen width to height is sorted into Tall, Normal or Wide, and how the
 * canvas reference and the area scale follow from that. Each test builds a ScreenShapeFixture,
 * which sets the screen size before the detector is asked for and collects the announcements in
 * `raised`. The tests tell two kinds of change apart: `set_screen_size` alters only what a later
 * check reads, while `resize_screen` takes effect at once, so its results are asserted without
 * running a frame.
 */
#include "effects/canvas_auto_scalar.h"
#include "effects/resolution_detector.h"
#include "effects/screen_scale.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/effects/screen_shape_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using wb::Vec2;
using wb::test::ScreenShapeFixture;

namespace {

std::string SizeText(Vec2 s) { return std::to_string(int(s.x)) + " x " + std::to_string(int(s.y)); }

} // namespace

TEST(ScreenShape, EachScreenGetsItsShapeAreaScaleAndCanvasReference) {
  struct Case {
    Vec2 screen;
    float aspect;
    ScreenType shape;
    std::optional<float> tallScale; // the area scale on a squarish screen; none elsewhere
    Vec2 reference;
  };
  const wb::Vec3 wide{1.1f, 1.2f, 1.0f};
  // 1.6 is the dividing line and belongs to Normal: 1.6001 is already Wide. Below the design shape
  // of 1136 x 640 (1.775) the reference keeps its width and grows in height, 1136 / 1.5 = 757.33;
  // from 1.775 up it stays 640. The area scale on a tall screen is the aspect over 1.6, so 1.5
  // gives 0.9375.
  const Case cases[] = {
      {{2048, 1536}, 1.3333f, ScreenType::Tall, 0.8333f, {1136, 852}},
      {{960, 640}, 1.5f, ScreenType::Tall, 0.9375f, {1136, 757.33f}},
      {{1280, 800}, 1.6f, ScreenType::Normal, std::nullopt, {1136, 710}},
      {{16001, 10000}, 1.6001f, ScreenType::Wide, std::nullopt, {1136, 709.96f}},
      {{1136, 640}, 1.775f, ScreenType::Wide, std::nullopt, {1136, 640}},
      // Wider than the design shape: the scene's reference stays, whatever it is.
      {{1920, 1080}, 1.7778f, ScreenType::Wide, std::nullopt, {1136, 640}},
      {{2000, 1000}, 2.0f, ScreenType::Wide, std::nullopt, {1136, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SizeText(c.screen));
    ScreenShapeFixture f(c.screen);
    EXPECT_NEAR(f.detector().AspectRatio, c.aspect, 1e-4f);
    EXPECT_EQ(f.detector().screenType, c.shape);

    wb::Object& canvas = f.canvas<CanvasAutoScalar>();
    // Read before any frame has run: the canvas must have its reference as soon as it enters the
    // scene.
    Vec2 reference = canvas.get_component<wb::CanvasScaler>()->reference_resolution();
    EXPECT_NEAR(reference.x, c.reference.x, 0.01f);
    EXPECT_NEAR(reference.y, c.reference.y, 0.01f);

    auto& area = f.app.world().create_object("Area", &canvas).add_component<ScreenScale>();
    area.wideScreenScale = wide;
    // The area takes its scale on its first frame, so wideScreenScale has to be set before this.
    f.app.frames(1);
    wb::Vec3 scale = area.object().transform().local_scale();
    // A Normal screen is expected to take the wide scale too; only Tall computes one from the
    // aspect.
    wb::Vec3 want = c.tallScale ? wb::Vec3{*c.tallScale, *c.tallScale, 1.0f} : wide;
    EXPECT_NEAR(scale.x, want.x, 1e-4f);
    EXPECT_NEAR(scale.y, want.y, 1e-4f);
    EXPECT_EQ(scale.z, want.z);
  }
}

TEST(ScreenShape, ASizeTheSameAtTheCheckAnnouncesNothing) {
  ScreenShapeFixture f({960, 640});
  // The result is dropped; the call is there so that the detector has been asked for before time
  // runs.
  f.detector();
  f.app.seconds(1.0);
  EXPECT_TRUE(f.raised.empty());
  EXPECT_EQ(f.detector().currentResolution, (Vec2{960, 640}));
  EXPECT_EQ(f.detector().detectedResoltion, (Vec2{960, 640}));
}

TEST(ScreenShape, ASizeChangedBeforeTheCheckIsAnnouncedOnceWithTheNewShape) {
  ScreenShapeFixture f({960, 640});
  f.detector();
  f.app.frames(1); // the first frame records 960 x 640
  f.input().set_screen_size({1920, 1080});
  // Ten more frames end before the check is due, so the shape is still that of 960 x 640 although
  // the input already reports the new size.
  f.app.frames(10);
  EXPECT_TRUE(f.raised.empty()) << "nothing before 0.2 seconds";
  EXPECT_EQ(f.detector().screenType, ScreenType::Tall);
  f.app.seconds(1.0);
  ASSERT_EQ(f.raised.size(), 1u);
  EXPECT_EQ(f.raised[0], (Vec2{1920, 1080}));
  EXPECT_EQ(f.detector().currentResolution, (Vec2{1920, 1080}));
  EXPECT_EQ(f.detector().screenType, ScreenType::Wide);
  EXPECT_NEAR(f.detector().AspectRatio, 1.7778f, 1e-4f);
}

TEST(ScreenShape, APhoneChangeAfterTheCheckGoesUnnoticedButAResizedWindowIsMeasuredAgain) {
  ScreenShapeFixture f({1920, 1080});
  f.detector();
  f.app.seconds(0.5);
  // The check is over by now, and two more seconds must not bring another one.
  f.input().set_screen_size({2048, 1536});
  f.app.seconds(2.0);
  EXPECT_TRUE(f.raised.empty());
  EXPECT_EQ(f.detector().screenType, ScreenType::Wide);

  // The window's notice: measured, sorted and announced once per new size.
  f.input().resize_screen({960, 640});
  // The repeated size must not add a second announcement.
  f.input().resize_screen({960, 640});
  ASSERT_EQ(f.raised.size(), 1u);
  EXPECT_EQ(f.raised[0], (Vec2{960, 640}));
  EXPECT_EQ(f.detector().screenType, ScreenType::Tall);
  EXPECT_EQ(f.detector().AspectRatio, 1.5f);
}

TEST(ScreenShape, AWindowShrunkToNothingKeepsTheShapeUntilItHasASizeAgain) {
  ScreenShapeFixture f({1280, 800});
  f.detector();
  f.app.seconds(0.5);
  // A height of 0 gives no usable ratio, so the last shape and aspect stand. The size is not
  // remembered either, which is why the return to 1280 x 800 counts as no change.
  f.input().resize_screen({1280, 0});
  EXPECT_TRUE(f.raised.empty());
  EXPECT_EQ(f.detector().screenType, ScreenType::Normal);
  EXPECT_EQ(f.detector().AspectRatio, 1.6f);
  f.input().resize_screen({1280, 800});
  EXPECT_TRUE(f.raised.empty()) << "back at the size the shape was computed from";
  f.input().resize_screen({2400, 1080});
  ASSERT_EQ(f.raised.size(), 1u);
  EXPECT_EQ(f.detector().screenType, ScreenType::Wide);
}

TEST(ScreenShape, TheCanvasFollowsAResizedWindowFromTheScenesReference) {
  ScreenShapeFixture f({960, 640});
  wb::Object& canvas = f.canvas<CanvasAutoScalar>();
  auto* scaler = canvas.get_component<wb::CanvasScaler>();
  // The scene's reference of this canvas is 1136 x 640; a wide window goes back to it, not to the
  // last reference the canvas was given.
  struct Step {
    Vec2 window;
    Vec2 reference;
  };
  // The order matters: 1920 x 1080 follows two squarish windows, so 640 shows that the scene's
  // height came back, and the last row, with no height, keeps what the row before it set.
  const Step steps[] = {{{2400, 1080}, {1136, 640}},
                        {{2048, 1536}, {1136, 852}},
                        {{1280, 800}, {1136, 710}},
                        {{1920, 1080}, {1136, 640}},
                        {{1280, 0}, {1136, 640}}};
  for (const Step& s : steps) {
    f.input().resize_screen(s.window);
    EXPECT_NEAR(scaler->reference_resolution().x, s.reference.x, 0.01f) << SizeText(s.window);
    EXPECT_NEAR(scaler->reference_resolution().y, s.reference.y, 0.01f) << SizeText(s.window);
  }
  // A phone's screen that reads differently later leaves the canvas as it was made.
  f.input().set_screen_size({2048, 1536});
  // These are the first frames of this test, so the second also spans the detector's delayed
  // check, and the canvas must keep its reference through it.
  f.app.seconds(1.0);
  EXPECT_EQ(scaler->reference_resolution(), (Vec2{1136, 640}));
}
