/*
 * Covers how ParticleDespawner and DestroyObject remove a spawned effect over two waits of Delay
 * each. With the despawner, the effect moves under the pool's root after the first wait, or at
 * once on a clear-all, and plays on; after the second wait the pool takes it back, so an automatic
 * effect left alone is gone at 2 x Delay. DestroyObject keeps to the same total time and either
 * gives the effect back or destroys it. Checks sit about 0.05 s on either side of these moments.
 */
#include "effects/destroy_object.h"
#include "effects/particle_despawner.h"
#include "tests/effects/particle_fixture.h"

#include <gtest/gtest.h>

#include <string>

using wb::Object;
using wb::test::ParticleTest;

namespace {

constexpr double k_delay = 1.0;
constexpr float k_delay_field = static_cast<float>(k_delay);

class DespawnerTest : public ParticleTest {
protected:
  // An effect of the pool with a despawner: Delay 1 s, automatic or not.
  Object& effect(bool automatic) {
    // Made inactive before the despawner is added, so that the prototype starts no timer of its
    // own; the fields are set before add_prototype() so that the spawned instance carries them.
    Object& prototype = app.world().create_object("Sparkle");
    prototype.set_active(false);
    auto& despawner = prototype.add_component<ParticleDespawner>();
    despawner.Delay = k_delay_field;
    despawner.isAutomaticDespawner = automatic;
    pool().add_prototype(prototype);
    Object* spawned = ParticleSpawner::SpawnEffect("Sparkle", screen);
    EXPECT_NE(spawned, nullptr);
    return *spawned;
  }
  static ParticleDespawner& despawner(Object& o) { return *o.get_component<ParticleDespawner>(); }
  void clear_all() { GameUIController::Instance()->ParticleDespawnerCalled(); }
};

TEST_F(DespawnerTest, AnAutomaticEffectGoesToTheRootAfterDelayAndIsTakenBackAfterTwice) {
  Object& fx = effect(true);
  seconds(k_delay - 0.05);
  EXPECT_TRUE(on_screen(fx));
  seconds(0.1);
  EXPECT_EQ(fx.parent(), &root()) << "moved under the pool's root at its request";
  EXPECT_TRUE(fx.active_in_hierarchy()) << "it plays on until the pool takes it";
  EXPECT_TRUE(despawner(fx).isTransformDespawn);
  seconds(k_delay - 0.1);
  EXPECT_TRUE(pool().is_spawned(fx));
  seconds(0.1);
  EXPECT_FALSE(pool().is_spawned(fx));
  EXPECT_FALSE(fx.active_self());
}

TEST_F(DespawnerTest, ClearAllDuringTheAutomaticWaitReturnsOnceAfterDelayAndCancelsTheTimer) {
  Object& fx = effect(true);
  seconds(0.5);
  clear_all();
  EXPECT_EQ(fx.parent(), &root());
  EXPECT_FALSE(despawner(fx).is_sequence_running("DespawnObject"));
  // A second clear-all and the cancelled timer's time change nothing: still taken back at 1.5 s.
  seconds(0.3);
  clear_all();
  seconds(0.6);
  EXPECT_TRUE(pool().is_spawned(fx)) << "the second request must not restart the pool's wait";
  // 0.5 + 0.3 + 0.6 + 0.15 = 1.55 s: past the 1.5 s of the first request, but short of the 1.8 s
  // that a wait restarted by the second would take.
  seconds(0.15);
  EXPECT_FALSE(pool().is_spawned(fx));
  EXPECT_FALSE(GameUIController::onParticleDespawner.has_subscribers()) << "unsubscribed when taken back";
}

TEST_F(DespawnerTest, WithoutTheAutomaticTimerAnEffectStaysUntilClearAll) {
  Object& fx = effect(false);
  seconds(20.0);
  EXPECT_TRUE(on_screen(fx));
  EXPECT_FALSE(despawner(fx).isTransformDespawn);
  clear_all();
  EXPECT_EQ(fx.parent(), &root());
  seconds(k_delay + 0.05);
  EXPECT_FALSE(pool().is_spawned(fx));
}

TEST_F(DespawnerTest, AReusedEffectStartsUnrequestedWithAFreshTimer) {
  Object& first = effect(true);
  seconds(2.0 * k_delay + 0.05);
  ASSERT_FALSE(pool().is_spawned(first));
  // The 0.5 s spent in the pool must not count towards the next use, whose first wait is again a
  // full 1 s.
  seconds(0.5);
  Object* again = ParticleSpawner::SpawnEffect("Sparkle", screen);
  ASSERT_EQ(again, &first) << "the pool hands out the kept instance";
  EXPECT_FALSE(despawner(first).isTransformDespawn);
  EXPECT_TRUE(despawner(first).is_sequence_running("DespawnObject"));
  seconds(k_delay - 0.05);
  EXPECT_TRUE(on_screen(first)) << "the timer counts from the new use";
  seconds(0.1);
  EXPECT_EQ(first.parent(), &root());
}

// A request from the balloon emitter or a clear-all stands for the whole pooled effect the
// despawner is part of, not for the child that carries it.
TEST_F(DespawnerTest, ADespawnerOnAChildReturnsItsWholeEffect) {
  Object& prototype = app.world().create_object("Burst");
  prototype.set_active(false);
  Object& child = app.world().create_object("emitter", &prototype);
  // isAutomaticDespawner keeps its default here. No clear-all is called, so the return after 1.05
  // s rests on that default being automatic.
  child.add_component<ParticleDespawner>().Delay = k_delay_field;
  pool().add_prototype(prototype);
  Object* fx = ParticleSpawner::SpawnEffect("Burst", screen);
  ASSERT_NE(fx, nullptr);
  seconds(k_delay + 0.05);
  EXPECT_EQ(fx->parent(), &root());
  EXPECT_NE(fx->find_child("emitter"), nullptr);
  seconds(k_delay);
  EXPECT_FALSE(pool().is_spawned(*fx));
}

struct RemovalCase {
  const char* name;
  bool despawn;
};

class DestroyObjectTest : public ParticleTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(DestroyObjectTest, TheObjectIsGoneTwiceDelayAfterActivation) {
  const RemovalCase c = GetParam();
  Object& prototype = app.world().create_object("Spark");
  prototype.set_active(false);
  auto& removal = prototype.add_component<DestroyObject>();
  removal.Delay = k_delay_field;
  removal.despawn = c.despawn;
  pool().add_prototype(prototype);
  Object* fx = ParticleSpawner::SpawnEffect("Spark", screen);
  ASSERT_NE(fx, nullptr);
  // The effect may be destroyed during the test, so the handle is checked before fx is used: it
  // turns empty when the object is gone, which the plain pointer cannot show.
  wb::Ref<Object> handle = fx->ref();

  seconds(k_delay + 0.05);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(fx->active_in_hierarchy());
  // At 1.05 s the two cases differ in the parent: the effect meant for the pool has moved under
  // its root, while the one to be destroyed is still on the screen.
  EXPECT_EQ(fx->parent(), c.despawn ? &root() : screen);
  seconds(k_delay - 0.1);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(fx->active_in_hierarchy()) << "not gone before 2 x Delay";
  seconds(0.1);
  if (c.despawn) {
    ASSERT_TRUE(handle);
    EXPECT_FALSE(pool().is_spawned(*fx));
    EXPECT_EQ(pool().spawn("Spark", screen), fx) << "given back, so it can be handed out again";
  } else {
    EXPECT_FALSE(handle) << "destroyed";
  }
}

INSTANTIATE_TEST_SUITE_P(Removal, DestroyObjectTest,
                         ::testing::Values(RemovalCase{"GivenBackToThePool", true}, RemovalCase{"Destroyed", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
