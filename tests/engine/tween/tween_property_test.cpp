/*
 * Runs tweens in a ticking world and reads back what they wrote, both through the fixture's Dial
 * and Slider properties and through the transform of an object. Each test starts its tweens,
 * advances a number of frames and compares the property with a value worked out by hand. A frame
 * is a sixtieth of a second, so 30 frames make 0.5 s, and the frame counts must change along with
 * any duration or delay. Most checks halfway use a linear ease, where half the time means half the
 * distance.
 */
#include "engine/tween/transform_properties.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace wb;
using wb::test::Dial;
using wb::test::k_dial_level;
using wb::test::k_dial_value;
using wb::test::k_slider_position;
using wb::test::Slider;

namespace {

// googletest builds a new fixture for each test, so no world, object or tween carries over from
// one to the next.
class TweenProperties : public wb::test::TweenTest {};

TEST_F(TweenProperties, PropertyDefinedOutsideTheServiceTweensAComponentField) {
  Dial& dial = obj.add_component<Dial>();
  dial.value = 2.0f;
  int completions = 0;
  Tween t =
      tweens.to(dial, k_dial_value, 4.0f, 0.5f).ease(Ease::Linear).delay(0.25f).on_complete([&] { ++completions; });
  // The target is the dial itself, so the object that carries it does not count as tweened. The
  // dial counts already, although the delay has not run out.
  EXPECT_TRUE(tweens.is_tweening(dial));
  EXPECT_FALSE(tweens.is_tweening(obj));
  // 0.5 s less the 0.25 s delay is half of the duration, so the dial stands halfway from 2 to 4.
  tick(30);
  EXPECT_NEAR(dial.value, 3.0f, 1e-4f);
  tick(15);
  EXPECT_EQ(dial.value, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.is_active());
}

// One tween takes its property as a template argument, the other as a function argument. They must
// agree exactly in each frame, not just at the end.
TEST_F(TweenProperties, CompileTimeAndRunTimeFormsOfAPropertyBehaveAlike) {
  Dial& a = obj.add_component<Dial>();
  Dial& b = obj.add_component<Dial>();
  int completions = 0;
  tweens.to<k_dial_value>(a, 8.0f, 0.5f).loops(3, LoopType::Yoyo).ease(Ease::InCubic).on_complete([&] {
    ++completions;
  });
  tweens.to(b, k_dial_value, 8.0f, 0.5f).loops(3, LoopType::Yoyo).ease(Ease::InCubic).on_complete([&] {
    ++completions;
  });
  // Three cycles of 30 frames. With yoyo they run 0 to 8, back to 0 and up to 8 again, so an odd
  // count finishes on the end value.
  for (int frame = 1; frame <= 90; ++frame) {
    tick();
    ASSERT_EQ(a.value, b.value) << "frame " << frame;
  }
  EXPECT_EQ(a.value, 8.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenProperties, VectorPropertyOfAComponentTweensEveryComponentOfItsValue) {
  Slider& slider = obj.add_component<Slider>();
  slider.position = {10.0f, -60.0f};
  tweens.to(slider, k_slider_position, Vec2{-600.0f, -600.0f}, 1.5f).ease(Ease::Linear).loops(2, LoopType::Yoyo);
  // Half of the first 90-frame cycle: x has covered 305 of its 610 units and y 270 of its 540.
  tick(45);
  EXPECT_NEAR(slider.position.x, 10.0f - 610.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(slider.position.y, -60.0f - 540.0f * 0.5f, 1e-3f);
  tick(90); // the backward cycle, half way
  EXPECT_NEAR(slider.position.x, 10.0f - 610.0f * 0.5f, 1e-3f);
  tick(45);
  EXPECT_EQ(slider.position, (Vec2{10.0f, -60.0f}));
  // Nothing is left to kill, since the tween ended by itself after its second cycle, at frame 180.
  EXPECT_EQ(tweens.kill(slider), 0u);
}

TEST_F(TweenProperties, ClampingPropertiesKeepTheirEndValueWithinZeroToOne) {
  struct Case {
    const TweenProperty<Dial, float>* property;
    float end;
    float expected;
  };
  // Both properties write the same field and differ only in the clamp, so the last row shows that
  // the limit belongs to the property and not to the dial or the service.
  const Case cases[] = {{&k_dial_level, 1.5f, 1.0f},
                        {&k_dial_level, -0.5f, 0.0f},
                        {&k_dial_level, 0.25f, 0.25f},
                        {&k_dial_value, 1.5f, 1.5f}};
  for (const Case& c : cases) {
    Dial& dial = obj.add_component<Dial>();
    dial.value = 0.5f;
    tweens.to(dial, *c.property, c.end, 0.1f);
    tick(6);
    EXPECT_EQ(dial.value, c.expected) << "end " << c.end;
  }
}

TEST_F(TweenProperties, SingleAxisTweensWriteOnlyTheirAxis) {
  tweens.move_local_axis(obj, Axis::X, 10.0f, 0.5f).ease(Ease::Linear);
  tweens.move_local_axis(obj, Axis::Y, -10.0f, 0.5f).ease(Ease::Linear);
  tweens.scale_axis(obj, Axis::Y, 1.1f, 0.5f);
  for (int i = 0; i < 30; ++i) {
    // Other code moves z meanwhile; each tween reads the whole vector before writing its axis.
    Vec3 p = obj.transform().local_position();
    p.z = static_cast<float>(i);
    obj.transform().set_local_position(p);
    tick();
  }
  // z holds 29, written just before the last tick. A tween that put back a z remembered from its
  // start would have undone it.
  EXPECT_EQ(obj.transform().local_position(), (Vec3{10.0f, -10.0f, 29.0f}));
  EXPECT_EQ(obj.transform().local_scale(), (Vec3{1.0f, 1.1f, 1.0f}));
}

TEST_F(TweenProperties, WholeVectorTweensOfScaleAndPosition) {
  obj.transform().set_local_scale({2.0f, 2.0f, 2.0f});
  tweens.scale(obj, {0.0f, 1.0f, 2.0f}, 0.5f).ease(Ease::Linear);
  tweens.move_local(obj, {6.0f, 8.0f, 0.0f}, 0.5f).ease(Ease::Linear);
  // Halfway: scale goes from 2 towards 0, 1 and 2, giving 1, 1.5 and 2.
  tick(15);
  EXPECT_EQ(obj.transform().local_scale(), (Vec3{1.0f, 1.5f, 2.0f}));
  EXPECT_EQ(obj.transform().local_position(), (Vec3{3.0f, 4.0f, 0.0f}));
}

TEST_F(TweenProperties, WorldPositionAndRotationAreTweenedInWorldSpace) {
  Object& parent = world.create_object("parent");
  parent.transform().set_local_position({100.0f, 0.0f, 0.0f});
  parent.transform().set_local_rotation({0.0f, 0.0f, 30.0f});
  Object& child = world.create_object("child", &parent);
  // The parent is turned by 30 degrees, so moving along world x alone changes both local x and
  // local y of the child. World y staying at 0 below proves that the axis is the world's.
  tweens.move_world_axis(child, Axis::X, 150.0f, 0.5f);
  tweens.rotate_world(child, {0.0f, 0.0f, 90.0f}, 0.5f);
  tick(30);
  EXPECT_NEAR(child.transform().world_position().x, 150.0f, 1e-3f);
  EXPECT_NEAR(child.transform().world_position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(child.transform().world_rotation().z, 90.0f, 1e-4f);
  // 90 degrees in the world less the parent's 30.
  EXPECT_NEAR(child.transform().local_rotation().z, 60.0f, 1e-4f);

  tweens.move_world(child, {100.0f, 50.0f, 0.0f}, 0.5f);
  tick(30);
  EXPECT_NEAR(child.transform().world_position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(child.transform().world_position().y, 50.0f, 1e-3f);
}

// Angles are z in degrees as the transform stores them, not folded into one turn: 190 and -170
// face the same way, yet only the listed one passes.
struct RotationCase {
  const char* name;
  float from;
  float to;
  RotateMode mode;
  float at_half; // of a linear tween
  float at_end;
};

TEST_F(TweenProperties, RotationTurnsTheShortWayOrBeyond360AsAsked) {
  // Shortest shifts the end by whole turns until it lies within half a turn of the start: from 725
  // to 10 becomes 725 to 730, with 727.5 halfway. Beyond360 takes the difference as given, so 10
  // to 350 passes through 180.
  const RotationCase cases[] = {
      {"short way round", 0.0f, 350.0f, RotateMode::Shortest, -5.0f, -10.0f},
      {"whole turn away stays", 0.0f, 360.0f, RotateMode::Shortest, 0.0f, 0.0f},
      {"two turns away stays", 0.0f, -720.0f, RotateMode::Shortest, 0.0f, 0.0f},
      {"across 180", 170.0f, -170.0f, RotateMode::Shortest, 180.0f, 190.0f},
      {"from a wound-up angle", 725.0f, 10.0f, RotateMode::Shortest, 727.5f, 730.0f},
      {"one clockwise turn", 0.0f, -360.0f, RotateMode::Beyond360, -180.0f, -360.0f},
      {"full difference", 10.0f, 350.0f, RotateMode::Beyond360, 180.0f, 350.0f},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Object& o = w.create_object("card");
    o.transform().set_local_rotation({0.0f, 0.0f, c.from});
    w.tweens().rotate_local(o, {0.0f, 0.0f, c.to}, 1.0f).ease(Ease::Linear).rotate_mode(c.mode);
    for (int i = 0; i < 30; ++i) w.tick(wb::test::k_frame);
    EXPECT_NEAR(o.transform().local_rotation().z, c.at_half, 1e-3f);
    for (int i = 0; i < 30; ++i) w.tick(wb::test::k_frame);
    EXPECT_NEAR(o.transform().local_rotation().z, c.at_end, 1e-3f);
  }
}

// The shape of a card leaving the screen: a drop, then a whole clockwise turn while it shrinks and
// flies off, then its destruction when the flight ends; all with the default ease.
TEST_F(TweenProperties, CardMoveOutTurnsOnceAndIsDestroyedAtTheEnd) {
  Object& card = world.create_object("card");
  // Tells whether the card still exists. The plain reference must not be used once the card is
  // destroyed.
  Ref<Object> card_ref = card.ref();
  // Runs in frame 30, when the drop ends, and starts the turn, the shrinking and the flight
  // together; their 90 frames count from there.
  tweens.move_local_axis(card, Axis::Y, -60.0f, 0.5f).on_complete([&] {
    tweens.rotate_local(card, {0.0f, 0.0f, -360.0f}, 1.5f).rotate_mode(RotateMode::Beyond360);
    tweens.scale(card, {0.7f, 0.7f, 0.7f}, 1.5f);
    tweens.move_local(card, {-600.0f, -600.0f, 0.0f}, 1.5f).on_complete([&] { world.destroy(card); });
  });
  tick(30);
  EXPECT_EQ(card.transform().local_position().y, -60.0f);
  tick(45); // half way through the turn: quadratic ease-out has covered three quarters of it
  EXPECT_NEAR(card.transform().local_rotation().z, -270.0f, 1e-2f);
  // One frame short of the end, at frame 119, the card must still exist; the next line reads it,
  // hence the assertion that stops the test.
  tick(44);
  ASSERT_TRUE(card_ref);
  EXPECT_LT(card.transform().local_rotation().z, -359.0f);
  tick(); // 2.0 s
  EXPECT_FALSE(card_ref);
  // The turn and the shrinking last as long as the flight, so none of the three may outlive the
  // card.
  EXPECT_EQ(tweens.active_count(), 0u);
  tick(5);
}

TEST_F(TweenProperties, YoyoRotationKeepsItsShortWayEndForEveryCycle) {
  // The short way turns the end of 350 into -10, and the backward cycle has to start from that
  // same -10: halfway back is -5, whereas 350 would give 175.
  tweens.rotate_local(obj, {0.0f, 0.0f, 350.0f}, 0.5f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
  tick(45); // half way back in the second cycle
  EXPECT_NEAR(z_angle(), -5.0f, 1e-3f);
}

TEST_F(TweenProperties, PropertyWithoutSetterIsRefused) {
  Dial& dial = obj.add_component<Dial>();
  // Has a getter but a null setter. It must be refused when the tween is started, giving an
  // inactive handle and leaving no tween behind.
  TweenProperty<Dial, float> broken{k_dial_value.get, nullptr};
  EXPECT_FALSE(tweens.to(dial, broken, 1.0f, 1.0f).is_active());
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenProperties, BuiltInPropertiesServeTheGenericCallToo) {
  // Index 1 is the y axis. The target here is an object rather than a component, passed to the
  // same generic call.
  tweens.to(obj, transform_properties::local_position_axis[1], 4.0f, 0.5f).ease(Ease::Linear);
  tick(15);
  EXPECT_NEAR(obj.transform().local_position().y, 2.0f, 1e-4f);
}

} // namespace
