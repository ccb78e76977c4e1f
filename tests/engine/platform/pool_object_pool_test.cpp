/*
 * Runs ObjectPool and PoolRegistry in a live World: a spawn clones a prototype or reuses a kept
 * instance, a despawn takes it back at once or after a delay, and the registry finds pools by
 * name. Delays pass only as the tests tick the world, so each check sits on a known frame. The
 * Probe on each prototype is cloned with it and writes life-cycle steps into a shared journal,
 * which tells a new instance from one that was merely enabled again.
 */
#include "engine/core/world.h"
#include "engine/platform/object_pool.h"
#include "engine/platform/pool_registry.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wb;
using wb::test::Probe;

namespace {

// Quarter-second frames keep the clock's sums exact, so "the frame at or after" is unambiguous.
constexpr double k_frame = 0.25;

// The references below are initialized from world, and the prototype also uses the journal, so the
// order of these members must stay as it is.
struct PoolTest : ::testing::Test {
  std::vector<std::string> journal; // outlives the world, whose end still writes into it
  World world;
  ObjectPool& pool = PoolRegistry::create(world, "ParticleSpawn");
  Object& screen = world.create_object("Screen");
  Object& prototype = make_prototype("Balloon");

  Object& make_prototype(std::string name) {
    Object& p = world.create_object(std::move(name));
    // The prototype is switched off before the Probe is added, so it writes no steps of its own
    // and the journal holds those of the clones.
    p.set_active(false);
    p.add_component<Probe>(journal, "fx");
    // A position other than the origin lets a test see whether a reused instance gets the
    // prototype's placement back.
    p.transform().set_local_position({1.0f, 2.0f, 0.0f});
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
};

TEST_F(PoolTest, TakesAnInstanceBackAfterSecondsAndReusesIt) {
  Object* first = pool.spawn(prototype, &screen);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Balloon(Clone)");
  EXPECT_TRUE(first->active_in_hierarchy());
  EXPECT_EQ(first->parent(), &screen);
  // There is no "fx.start" yet, since that step comes with the first frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"fx.create", "fx.enable"}));

  // One second is four frames of 0.25: after three the clock has moved 0.75 and the instance is
  // still out, and the fourth takes it back.
  pool.despawn(*first, 1.0f);
  frames(3);
  EXPECT_TRUE(first->active_in_hierarchy()) << "taken back before its time";
  EXPECT_TRUE(pool.is_spawned(*first));
  frames(1);
  EXPECT_FALSE(first->active_self());
  // A kept instance is moved from the screen to the pool's own object.
  EXPECT_EQ(first->parent(), &pool.object());
  EXPECT_EQ(pool.available_count(), 1u);
  EXPECT_EQ(journal.back(), "fx.disable");

  // Moves the waiting instance away, so the next spawn has to put it back at (1, 2, 0).
  first->transform().set_local_position({50.0f, 50.0f, 0.0f});
  Object* second = pool.spawn(prototype, &screen);
  EXPECT_EQ(second, first) << "a kept instance is reused, not cloned again";
  EXPECT_EQ(pool.instance_count(), 1u);
  EXPECT_TRUE(second->active_in_hierarchy());
  EXPECT_EQ(second->transform().local_position(), (Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(journal, (std::vector<std::string>{"fx.create", "fx.enable", "fx.start", "fx.disable", "fx.enable"}))
      << "a reused instance is created once and enabled again";
}

TEST_F(PoolTest, ImmediateTakeBackAndSeveralInstancesOut) {
  Object* a = pool.spawn(prototype);
  Object* b = pool.spawn(prototype);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // With no parent given, an instance that is out also sits under the pool's object, so the parent
  // alone does not tell whether it is in use.
  EXPECT_EQ(a->parent(), &pool.object());
  EXPECT_EQ(pool.spawned_count(), 2u);
  pool.despawn(*b);
  EXPECT_FALSE(b->active_self());
  EXPECT_EQ(pool.spawned_count(), 1u);
  EXPECT_EQ(pool.spawn(prototype), b);
}

TEST_F(PoolTest, DelayedTakeBackAppliesOnlyToTheUseItWasAskedFor) {
  Object* fx = pool.spawn(prototype, &screen);
  pool.despawn(*fx, 1.0f);
  pool.despawn(*fx);                             // taken back early by someone else...
  EXPECT_EQ(pool.spawn(prototype, &screen), fx); // ...and handed out again
  // Eight frames are two seconds, well past the one second of the first request.
  frames(8);
  EXPECT_TRUE(fx->active_in_hierarchy()) << "a stale take-back ended the next use";
  EXPECT_EQ(fx->parent(), &screen);
}

TEST_F(PoolTest, EarliestOfTwoRequestsWins) {
  Object* fx = pool.spawn(prototype, &screen);
  pool.despawn(*fx, 2.0f);
  pool.despawn(*fx, 0.5f);
  // Two frames reach the 0.5 second request.
  frames(2);
  EXPECT_FALSE(fx->active_self());
  pool.spawn(prototype, &screen);
  // With these six frames the clock reaches 2.0, when the longer request would have fallen due; it
  // must not end the second use.
  frames(6);
  EXPECT_TRUE(fx->active_self());
}

TEST_F(PoolTest, PreloadedCopiesWaitWithoutLifeCycleSteps) {
  pool.add_prototype(prototype, 3);
  EXPECT_EQ(pool.available_count(), 3u);
  EXPECT_TRUE(journal.empty());
  // No prototype is named, so the pool uses the one it was given and hands out one of its three
  // copies, leaving the instance count at 3.
  Object* fx = pool.spawn(&screen);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(pool.instance_count(), 3u);
  EXPECT_EQ(journal, (std::vector<std::string>{"fx.create", "fx.enable"}));
}

TEST_F(PoolTest, SpawnsByPrototypeNameAndKeepsPrototypesApart) {
  Object& star = make_prototype("Star");
  pool.add_prototype(prototype);
  pool.add_prototype(star);
  Object* s = pool.spawn("Star");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Star(Clone)");
  pool.despawn(*s);
  // The star's instance is waiting in the pool at this point, so a search that ignored the
  // prototype would return it.
  Object* b = pool.spawn("Balloon");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, s) << "an instance of another prototype was handed out";
  EXPECT_EQ(pool.spawn("Nothing"), nullptr);
  EXPECT_FALSE(prototype.active_self()) << "the prototype itself must stay untouched";
}

TEST_F(PoolTest, ForeignObjectsAndDestroyedInstancesAreHandledSafely) {
  Object& other = world.create_object("NotPooled", &screen);
  // The pool did not make this object, so both the immediate and the delayed request must leave
  // its state and parent alone.
  pool.despawn(other);
  pool.despawn(other, 0.5f);
  frames(4);
  EXPECT_TRUE(other.active_self());
  EXPECT_EQ(other.parent(), &screen);

  Object* fx = pool.spawn(prototype, &screen);
  pool.despawn(*fx, 0.5f);
  world.destroy(*fx);
  frames(4); // the pending take-back finds nothing and does no harm
  Object* fresh = pool.spawn(prototype);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->is_destroyed());
  // The destroyed instance has dropped out of the count, leaving the fresh one.
  EXPECT_EQ(pool.instance_count(), 1u);
}

TEST_F(PoolTest, RegistryFindsLivingPoolsByName) {
  EXPECT_EQ(PoolRegistry::get("ParticleSpawn"), &pool);
  EXPECT_EQ(PoolRegistry::get("Other"), nullptr);

  ObjectPool& twin = PoolRegistry::create(world, "ParticleSpawn");
  EXPECT_EQ(PoolRegistry::get("ParticleSpawn"), &pool) << "the first pool of a name is the one found";
  // No frame runs between this and the next lookup, so the registry must skip the pool as soon as
  // its object is destroyed.
  world.destroy(pool.object());
  EXPECT_EQ(PoolRegistry::get("ParticleSpawn"), &twin) << "a destroyed pool must not be found";
  frames(1);
  EXPECT_EQ(PoolRegistry::names(), (std::vector<std::string>{"ParticleSpawn"}));
  world.destroy(twin.object());
  frames(1);
  EXPECT_FALSE(PoolRegistry::exists("ParticleSpawn"));
}

TEST_F(PoolTest, PoolOnAnObjectIsNamedAfterItUnlessNamed) {
  Object& holder = world.create_object("EffectsPool");
  holder.add_component<ObjectPool>();
  EXPECT_NE(PoolRegistry::get("EffectsPool"), nullptr);
}

} // namespace
