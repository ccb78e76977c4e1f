#include "tests/engine/tween/tween_fixture.h"

#include <vector>

namespace wb::test {
namespace {

// Many tweens at once: more than one block of the update, with the eases mixed in different ways.
class TweenBatch : public TweenTest {
protected:
  static constexpr int k_dials = 600; // two whole blocks and part of a third

  std::vector<Dial*> dials;
  void add_dials() {
    for (int i = 0; i < k_dials; ++i) dials.push_back(&world.create_object("d").add_component<Dial>());
  }
  static float duration_of(int i) { return 0.5f + 0.01f * static_cast<float>(i % 7); }
};

struct EaseMix {
  const char* name;
  std::vector<Ease> eases; // tween i uses eases[i % size]
};

TEST_F(TweenBatch, EveryTweenFollowsItsOwnEaseHoweverTheEasesAreMixed) {
  const EaseMix mixes[] = {
      {"one kind", {Ease::OutQuad}},
      {"a few kinds", {Ease::Linear, Ease::InOutBack, Ease::OutBounce}},
      {"many kinds",
       {Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::InQuart, Ease::OutQuint, Ease::InOutExpo, Ease::InCirc,
        Ease::OutBack, Ease::InOutElastic, Ease::InBounce}},
  };
  add_dials();
  for (const EaseMix& mix : mixes) {
    SCOPED_TRACE(mix.name);
    for (int i = 0; i < k_dials; ++i) {
      dials[static_cast<size_t>(i)]->value = 0.0f;
      tweens.to<k_dial_value>(*dials[static_cast<size_t>(i)], 1.0f, duration_of(i))
          .ease(mix.eases[static_cast<size_t>(i) % mix.eases.size()]);
    }
    constexpr int k_frames = 20;
    tick(k_frames);
    for (int i = 0; i < k_dials; ++i) {
      const double t =
          k_frames * static_cast<double>(static_cast<float>(k_frame)) / static_cast<double>(duration_of(i));
      const float expected = ease_value(mix.eases[static_cast<size_t>(i) % mix.eases.size()], static_cast<float>(t));
      ASSERT_NEAR(dials[static_cast<size_t>(i)]->value, expected, 1e-5f) << "tween " << i;
    }
    tweens.kill_all();
    tick();
  }
}

// A completion step may change a tween that comes later in the same update, in the same block of
// the update or in a later one; the change shows in that very frame, as if each were advanced alone.
TEST_F(TweenBatch, ACompletionStepMayChangeTheEaseOfALaterTweenInTheSameFrame) {
  for (int fillers : {0, 10, 300}) {
    SCOPED_TRACE(fillers);
    Dial& later_dial = obj.add_component<Dial>();
    Tween later;
    move_x(1.0f, 0.025f).clock(TweenClock::Unscaled).on_complete([&] {
      later.ease(Ease::Linear).clock(TweenClock::Unscaled);
    });
    for (int i = 0; i < fillers; ++i) tweens.to<k_dial_value>(obj.add_component<Dial>(), 1.0f, 1.0f);
    later = tweens.to<k_dial_value>(later_dial, 1.0f, 1.0f); // the default ease, quadratic out
    tick();                                                  // both begin
    world.clock().set_time_scale(0.0f);                      // only the unscaled clock runs on
    tick();                                                  // the first completes, and its step changes the later one
    EXPECT_NEAR(later_dial.value, static_cast<float>(2.0 * k_frame), 1e-6f);
    world.clock().set_time_scale(1.0f);
    tweens.kill_all();
    tick();
  }
}

} // namespace
} // namespace wb::test
