/*
 * Drives one emitter through world frames of fixed length and through direct emit() calls, and
 * checks its counts, motion, sizes, random spread and demand for frames. The fixture's emitter
 * starts switched on and gives one particle a frame, so tests that need an exact set switch it off
 * first and call emit(), which works regardless. Settings are changed in place between calls.
 * Deactivating the object empties the emitter, and activating it again readies the burst for the
 * next frame.
 */
#include "engine/core/world.h"
#include "engine/platform/particle_emitter.h"
#include "engine/platform/platform.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace wb;

namespace {

// Frames of 1/4 second and rates that are multiples of 4 keep every sum exact.
constexpr double k_frame = 0.25;

struct ParticleTest : ::testing::Test {
  // The order of these members matters: the object is created in the world and the emitter on the
  // object, each by its initializer.
  World world;
  Object& holder = world.create_object("balloon-test");
  ParticleEmitter& emitter = holder.add_component<ParticleEmitter>(ParticleEmitter::Settings{
      .rate = 4.0f, .lifetime = 1.0f, .start_velocity = {0.0f, 10.0f, 0.0f}, .picture = "fx/balloon"});

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
};

TEST_F(ParticleTest, EmitsAtItsRateAndNothingWhileOff) {
  emitter.settings().rate = 6.0f; // 1.5 a frame: the fraction carries over
  // The carried half makes the frames give 1, 2, 1 and 2. The oldest particle is only 3/4 second
  // old at the end, so no death distorts the count.
  frames(4);
  EXPECT_EQ(emitter.particle_count(), 6u);

  emitter.clear();
  emitter.set_emitting(false);
  frames(8);
  EXPECT_EQ(emitter.particle_count(), 0u);
  // An emitter that is off counts as alive only while it still has particles.
  EXPECT_FALSE(emitter.is_alive());
}

TEST_F(ParticleTest, ParticlesLiveOnAfterEmissionStopsAndDieAtTheirLifetime) {
  frames(4); // one particle a frame, the oldest a 3/4 second old
  ASSERT_EQ(emitter.particle_count(), 4u);
  emitter.set_emitting(false);
  // The ages start at 0.75, 0.5, 0.25 and 0, so one particle reaches a full second on each of the
  // next four frames.
  std::vector<size_t> counts;
  for (int i = 0; i < 5; ++i) {
    frames(1);
    counts.push_back(emitter.particle_count());
  }
  // Each dies on the frame its age reaches one second; none is emitted meanwhile.
  EXPECT_EQ(counts, (std::vector<size_t>{3, 2, 1, 0, 0}));

  emitter.set_emitting(true);
  // A single particle comes out: the time spent switched off builds up no backlog.
  frames(1);
  EXPECT_EQ(emitter.particle_count(), 1u) << "emission resumes when switched back on";
}

TEST_F(ParticleTest, ParticlesMoveFromTheEmitterUnderGravity) {
  holder.transform().set_local_position({5.0f, 0.0f, 0.0f});
  emitter.set_emitting(false);
  emitter.settings().gravity = {0.0f, -8.0f, 0.0f};
  emitter.settings().start_size = 3.0f;
  emitter.settings().color = {1.0f, 0.5f, 0.0f, 1.0f};
  emitter.emit(1);
  holder.transform().set_local_position({100.0f, 0.0f, 0.0f}); // emitted particles do not follow
  // Velocity is updated before position: 10 - 8 * 0.25 = 8, then 0 + 8 * 0.25 = 2. Moving first
  // would end at 4.5 instead of 3.5.
  frames(2);
  ASSERT_EQ(emitter.particle_count(), 1u);
  const auto& p = emitter.particles()[0];
  // v: 10 -> 8 -> 6; y: 0 -> 2 -> 3.5
  EXPECT_FLOAT_EQ(p.velocity.y, 6.0f);
  EXPECT_FLOAT_EQ(p.position.y, 3.5f);
  EXPECT_FLOAT_EQ(p.position.x, 5.0f);
  EXPECT_FLOAT_EQ(p.age, 0.5f);
  EXPECT_FLOAT_EQ(p.size, 3.0f);
  EXPECT_EQ(p.color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(emitter.settings().picture, "fx/balloon");
}

TEST_F(ParticleTest, VelocitySpreadStaysWithinBoundsAndVaries) {
  emitter.set_emitting(false);
  emitter.settings().velocity_spread = {2.0f, 0.0f, 0.0f};
  // A fixed seed makes the 200 draws the same on each run, so the width check below cannot fail by
  // chance.
  emitter.set_seed(7);
  emitter.emit(200);
  float lo = 1e9f, hi = -1e9f;
  for (auto& p : emitter.particles()) {
    lo = std::min(lo, p.velocity.x);
    hi = std::max(hi, p.velocity.x);
    EXPECT_EQ(p.velocity.y, 10.0f);
  }
  EXPECT_GE(lo, -2.0f);
  EXPECT_LE(hi, 2.0f);
  // The spread of 2 reaches to both sides of a start velocity of 0, so the widest possible range
  // is 4 and more than half of it must be used.
  EXPECT_GT(hi - lo, 2.0f) << "the spread should scatter the particles";
}

TEST_F(ParticleTest, CapsTheParticleCount) {
  emitter.settings().max_particles = 5;
  emitter.emit(3);
  // Only 2 of these 10 fit under the cap of 5; the rest are dropped without an error.
  emitter.emit(10);
  EXPECT_EQ(emitter.particle_count(), 5u);
}

TEST_F(ParticleTest, DeactivationClearsAndACopyStartsEmpty) {
  frames(2);
  // Switched off before copying, so the check on the copy shows that it takes over the flag as
  // well as the settings, but not the two live particles.
  emitter.set_emitting(false);
  Object& copy = world.instantiate(holder);
  auto* copied = copy.get_component<ParticleEmitter>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->particle_count(), 0u);
  EXPECT_FALSE(copied->is_emitting());
  EXPECT_EQ(copied->settings().picture, "fx/balloon");

  holder.set_active(false);
  EXPECT_EQ(emitter.particle_count(), 0u);
  // Deactivation has already dropped the old particles, so the one counted below is newly emitted.
  emitter.set_emitting(true);
  holder.set_active(true);
  frames(1);
  EXPECT_EQ(emitter.particle_count(), 1u);
}

TEST_F(ParticleTest, PausedTimeFreezesParticles) {
  frames(1);
  world.clock().set_time_scale(0.0f);
  frames(8);
  ASSERT_EQ(emitter.particle_count(), 1u);
  // A particle is not aged on the frame that emits it, so it is still at 0 after its first frame,
  // and eight frames at time scale zero add neither age nor new particles.
  EXPECT_FLOAT_EQ(emitter.particles()[0].age, 0.0f);
}

} // namespace

TEST_F(ParticleTest, WithoutASeedOfItsOwnTheSpreadFollowsThePlatformsGenerator) {
  emitter.set_emitting(false);
  emitter.settings().velocity_spread = {2.0f, 0.0f, 0.0f};
  auto spreads = [&](std::uint32_t seed) {
    // Each call installs a fresh generator, so equal seeds must give equal spreads. That holds
    // only while the emitter has no seed of its own, which is why set_seed is not called here.
    Platform::set_random(std::make_unique<Random>(seed));
    emitter.clear();
    emitter.emit(5);
    std::vector<float> xs;
    for (auto& p : emitter.particles()) xs.push_back(p.velocity.x);
    return xs;
  };
  const std::vector<float> first = spreads(3);
  EXPECT_EQ(spreads(3), first);
  EXPECT_NE(spreads(4), first);
  // Drops the seeded generator so that it does not carry over into later tests.
  Platform::reset();
}

namespace {

TEST_F(ParticleTest, EachActivationEmitsItsBurstOnItsFirstFrame) {
  emitter.set_emitting(false);
  emitter.settings().burst = 5;
  // The object was already active when the burst was set, so switching it off and on begins an
  // activation that has the burst. Continuous emission stays off and does not hold the burst back.
  holder.set_active(false);
  holder.set_active(true);
  EXPECT_EQ(emitter.particle_count(), 0u) << "the burst waits for the frame, when the object has its place";
  frames(1);
  EXPECT_EQ(emitter.particle_count(), 5u);
  frames(1);
  EXPECT_EQ(emitter.particle_count(), 5u) << "once per activation";
  holder.set_active(false);
  holder.set_active(true);
  frames(1);
  // The total is 5 and not 10.
  EXPECT_EQ(emitter.particle_count(), 5u) << "the last use's balloons went with the deactivation";
}

// An effect under a scaled canvas keeps its proportions: its distances are the object's units.
TEST_F(ParticleTest, DistancesAndSizesFollowTheObjectsWorldScale) {
  Object& parent = world.create_object("Canvas");
  parent.transform().set_local_scale({2.0f, 2.0f, 1.0f});
  holder.set_parent(&parent);
  emitter.set_emitting(false);
  // The parent's scale of 2 doubles this to -8, which takes 2 off the velocity each frame.
  emitter.settings().gravity = {0.0f, -4.0f, 0.0f};
  emitter.settings().start_size = 3.0f;
  emitter.settings().end_size = 5.0f;
  emitter.emit(1);
  EXPECT_FLOAT_EQ(emitter.particles()[0].size, 6.0f);
  EXPECT_FLOAT_EQ(emitter.particles()[0].velocity.y, 20.0f);
  frames(2); // v: 20 -> 18 -> 16; y: 0 -> 4.5 -> 8.5; half its life
  const auto& p = emitter.particles()[0];
  EXPECT_FLOAT_EQ(p.velocity.y, 16.0f);
  EXPECT_FLOAT_EQ(p.position.y, 8.5f);
  // Halfway through its life the size is midway between 3 and 5, which is 4, and the scale of 2
  // makes it 8.
  EXPECT_FLOAT_EQ(p.size, 8.0f);
}

TEST_F(ParticleTest, TheParticleBufferIsReservedOnceForTheMostParticles) {
  // Set before the first emit(), which must reserve room for the whole cap. The 1 and 39 particles
  // fill it exactly, and an unchanged data pointer shows that the buffer was not reallocated.
  emitter.settings().max_particles = 40;
  emitter.emit(1);
  const auto* first = emitter.particles().data();
  emitter.emit(39);
  EXPECT_EQ(emitter.particles().data(), first) << "filling up to the cap moves nothing";
}

} // namespace

// A window with nothing due sleeps: an emitter keeps its frames coming exactly while it has work.
TEST_F(ParticleTest, FramesAreDueWhileItEmitsOrItsParticlesFlyOrItsBurstWaits) {
  // next_due_in() gives infinity when nothing is due and 0 when a frame is wanted at once.
  const double never = std::numeric_limits<double>::infinity();
  frames(2);
  EXPECT_EQ(world.next_due_in(), 0.0) << "emitting";
  emitter.set_emitting(false);
  EXPECT_EQ(world.next_due_in(), 0.0) << "particles still flying";
  // The younger particle came out on the second frame at age 0, so it needs four more frames to
  // reach its lifetime of one second.
  frames(4);
  ASSERT_EQ(emitter.particle_count(), 0u);
  EXPECT_EQ(world.next_due_in(), never) << "off and empty";
  emitter.set_emitting(true);
  emitter.settings().rate = 0.0f;
  EXPECT_EQ(world.next_due_in(), never) << "on at a rate of nothing";
  emitter.settings().burst = 3;
  // With the rate at 0 and no particles alive, the waiting burst is the only reason left for a
  // frame to be due.
  holder.set_active(false);
  holder.set_active(true);
  EXPECT_EQ(world.next_due_in(), 0.0) << "a burst waiting for its frame";
}
