#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

#include <gtest/gtest.h>

namespace wb::test {

constexpr double k_frame = 1.0 / 60.0;

// A component with a plain float field, tweened through a property adapter defined here, outside
// the tween service, as the UI and audio layers define theirs.
class Dial : public Component {
public:
  float value = 0.0f;
  std::string_view class_name() const override { return "Dial"; }
};

// A vector field, as a rectangle's anchored position is.
class Slider : public Component {
public:
  Vec2 position{};
  std::string_view class_name() const override { return "Slider"; }
};

inline constexpr TweenProperty<Slider, Vec2> k_slider_position{[](const Slider& s) { return s.position; },
                                                               [](Slider& s, Vec2 v) { s.position = v; }};
inline constexpr TweenProperty<Dial, float> k_dial_value{[](const Dial& d) { return d.value; },
                                                         [](Dial& d, float v) { d.value = v; }};
inline constexpr TweenProperty<Dial, float> k_dial_level{[](const Dial& d) { return d.value; },
                                                         [](Dial& d, float v) { d.value = v; }, TweenClamp::ZeroToOne};

class TweenTest : public ::testing::Test {
protected:
  World world;
  Object& obj = world.create_object("o");
  TweenService& tweens = world.tweens();

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.tick(k_frame);
  }
  uint64_t frame() const { return world.clock().frame_count(); }
  float x() const { return obj.transform().local_position().x; }
  void set_x(float v) {
    Vec3 p = obj.transform().local_position();
    p.x = v;
    obj.transform().set_local_position(p);
  }
  float z_angle() const { return obj.transform().local_rotation().z; }
  // A linear tween of the object's local x.
  Tween move_x(float end, float duration) {
    return tweens.move_local_axis(obj, Axis::X, end, duration).ease(Ease::Linear);
  }
};

} // namespace wb::test
