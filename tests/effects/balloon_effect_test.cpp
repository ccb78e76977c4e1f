/*
 * Plays the app's balloon effect on the simulated clock and checks its timeline from outside: four
 * emitters run until 3 s, the big balloon appears at 4 s, and the return to the pool is asked for
 * at 8 s. Going back has two stages, first a move under the pool's root and then the pool taking
 * the instance. Later tests reuse the instance and send it back early.
 */
#include "tests/effects/particle_fixture.h"

#include "engine/platform/particle_emitter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using wb::Object;
using wb::ParticleEmitter;
using wb::test::ParticleTest;

namespace {

// Paths from the effect's root; the first emitter is also the parent of the other three.
constexpr std::array<const char*, 4> k_emitters{"balloon-test", "balloon-test/balloon-orange",
                                                "balloon-test/balloon-violet", "balloon-test/balloon-yellow"};

// The balloon effect of the app's templates, shown on the test's screen.
class BalloonTest : public ParticleTest {
protected:
  Object& celebrate() {
    Object* fx = ParticleSpawner::Celebrate(screen);
    EXPECT_NE(fx, nullptr);
    return *fx;
  }
  static ParticleEmitter& emitter(Object& fx, const char* path) {
    return *fx.find_child(path)->get_component<ParticleEmitter>();
  }
  static Object& balloon(Object& fx) { return *fx.find_child("BalloonTimeline/balloon"); }
  // Seconds since the effect was handed out, stepped to.
  void until(double t) {
    // Runs only the part not yet stepped: until(2.95) followed by until(3.05) advances 0.1 s.
    // Times must not go down within a test.
    seconds(t - m_at);
    m_at = t;
  }

private:
  double m_at = 0.0;
};

TEST_F(BalloonTest, TheTimelineStopsTheEmittersShowsTheBalloonAndAsksToGoBack) {
  Object& fx = celebrate();
  until(2.95);
  for (const char* path : k_emitters) {
    EXPECT_TRUE(emitter(fx, path).is_emitting()) << path;
    EXPECT_GT(emitter(fx, path).particle_count(), 0u) << path << " has balloons in flight";
  }
  EXPECT_FALSE(balloon(fx).active_self());

  until(3.05);
  for (const char* path : k_emitters) {
    EXPECT_FALSE(emitter(fx, path).is_emitting()) << path << " stops at 3 s";
    EXPECT_GT(emitter(fx, path).particle_count(), 0u) << path << ": the balloons in flight fly on";
  }
  until(3.95);
  EXPECT_FALSE(balloon(fx).active_self());
  until(4.05);
  EXPECT_TRUE(balloon(fx).active_in_hierarchy()) << "shown at 4 s";

  until(7.95);
  EXPECT_TRUE(on_screen(fx));
  until(8.05);
  EXPECT_EQ(fx.parent(), &root()) << "its return was asked for at 8 s";
  EXPECT_TRUE(fx.active_in_hierarchy());
  until(8.4);
  EXPECT_FALSE(pool().is_spawned(fx)) << "taken back after the despawner's Delay";
}

TEST_F(BalloonTest, AReusedEffectEmitsFromTheStartAndHidesTheBalloonAgain) {
  Object& fx = celebrate();
  until(9.0);
  ASSERT_FALSE(pool().is_spawned(fx));
  Object& again = celebrate();
  ASSERT_EQ(&again, &fx) << "the pool hands the same effect out again";
  EXPECT_FALSE(balloon(fx).active_self()) << "the big balloons wait for 4 s again";
  // Uses seconds() and not until(), whose clock still stands at 9 s from the first use.
  seconds(0.5);
  for (const char* path : k_emitters) {
    EXPECT_TRUE(emitter(fx, path).is_emitting()) << path;
    EXPECT_GT(emitter(fx, path).particle_count(), 0u) << path;
  }
}

TEST_F(BalloonTest, ClearAllSendsTheEffectBackEarly) {
  Object& fx = celebrate();
  seconds(1.0);
  // Called at 1 s, long before the timeline's own request at 8 s. The move under the root happens
  // within the call, with no frame in between.
  GameUIController::Instance()->ParticleDespawnerCalled();
  EXPECT_EQ(fx.parent(), &root());
  seconds(0.35);
  EXPECT_FALSE(pool().is_spawned(fx));
  EXPECT_EQ(emitter(fx, "balloon-test").particle_count(), 0u) << "a pooled effect keeps no balloons";
}

TEST_F(BalloonTest, ThePoolKeepsCopiesReadyFromTheStart) {
  EXPECT_GE(pool().available_count(), 2u);
  EXPECT_NE(pool().prototype(ParticleSpawner::k_celebration), nullptr);
}

} // namespace
