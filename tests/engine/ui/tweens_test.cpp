/*
 * Checks that UI tweens move anchored positions, fill and alpha to their end values. A tween is
 * started on a component, run() ticks the world in steps of 0.1 seconds, and the value is read
 * halfway and after the end.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace wb::test {
namespace {

class UiTweens : public UiFixture {
protected:
  void run(double seconds) {
    // Adding 0.1 repeatedly can end just below the target, as ten additions do for 1.0; the small
    // slack prevents one tick too many.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) world.tick(0.1);
  }
};

TEST_F(UiTweens, AnchoredPositionAndOneAxis) {
  auto& strip = *rect("Strip", nullptr, {100, 100}, {0, 20}).get_component<RectTransform>();
  tween_anchored_position_axis(strip, Axis::X, -727.0f, 1.0f).ease(Ease::Linear);
  run(0.5);
  EXPECT_NEAR(strip.anchored_position().x, -363.5f, 1e-3f);
  EXPECT_EQ(strip.anchored_position().y, 20.0f) << "the other axis stays";
  run(0.5);
  EXPECT_EQ(strip.anchored_position(), (Vec2{-727.0f, 20.0f}));

  tween_anchored_position(strip, {10, 10}, 0.2f);
  run(0.3);
  EXPECT_EQ(strip.anchored_position(), (Vec2{10.0f, 10.0f}));
  // An anchored position has no z, so asking for that axis gives a tween that is not active.
  EXPECT_FALSE(tween_anchored_position_axis(strip, Axis::Z, 1.0f, 1.0f).is_active());
}

TEST_F(UiTweens, AlphaOfImagesAndTextsAndFillClampedToOne) {
  Object& o = image("OnPart", nullptr, {100, 20});
  auto& img = *o.get_component<Image>();
  auto& text = o.add_component<Text>();
  img.set_fill_amount(0.0f);
  tween_fill(img, 2.0f, 1.0f).ease(Ease::Linear);
  tween_alpha(img, 0.0f, 1.0f).ease(Ease::Linear);
  tween_alpha(text, 0.5f, 1.0f).ease(Ease::Linear);
  run(0.5);
  // Unclamped, the fill would already be at 1 by now, halfway to 2.
  EXPECT_NEAR(img.fill_amount(), 0.5f, 1e-4f) << "the end value is clamped to 1 before the tween runs";
  EXPECT_NEAR(img.alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(text.alpha(), 0.75f, 1e-4f);
  run(0.6);
  EXPECT_EQ(img.fill_amount(), 1.0f);
  EXPECT_EQ(text.alpha(), 0.5f);
}

} // namespace
} // namespace wb::test
