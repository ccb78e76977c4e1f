/*
 * Checks how a world takes objects and components away. destroy() makes its target, with the whole
 * subtree, read as absent at once, so handles and lookups fail, while the disable and destroy
 * steps and the removal from the tree wait for the tick. Probes write their steps into a journal
 * that the tests compare in exact order, some clearing it first so that only teardown entries
 * remain.
 */
#include "engine/core/world.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

using namespace wb;
using wb::test::Probe;
// Declared before the world in each test: the world's teardown still writes to it.
using Journal = std::vector<std::string>;

namespace {
constexpr double k_frame = 1.0 / 60.0;
}

TEST(Destroy, ReadsAsAbsentAtOnceAndIsRemovedAtEndOfFrame) {
  Journal j;
  World world;
  auto& parent = world.create_object("parent");
  auto& child = world.create_object("child", &parent);
  auto& probe = child.add_component<Probe>(j, "child");
  int updates = 0;
  probe.on_update_hook = [&](Probe&) { ++updates; };
  // This tick brings updates to 1, so the final count of 1 shows that the tick after destroy()
  // skipped the update.
  world.tick(k_frame);
  Ref<Object> parent_ref = parent.ref();
  Ref<Object> child_ref = child.ref();
  Ref<Probe> probe_ref = probe.ref_as<Probe>();
  j.clear();

  world.destroy(parent);
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref) << "the whole subtree reads as destroyed";
  EXPECT_FALSE(probe_ref);
  EXPECT_EQ(world.find("parent"), nullptr);
  EXPECT_EQ(world.find("child"), nullptr);
  EXPECT_EQ(world.root().child_count(), 1u) << "still in the tree until the end of the frame";
  EXPECT_TRUE(j.empty());

  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"child.disable", "child.destroy"}));
  EXPECT_EQ(world.root().child_count(), 0u);
  EXPECT_EQ(updates, 1) << "a destroyed component is not updated in its last frame";
}

TEST(Destroy, DestroyedDuringUpdateIsNotUpdatedLaterThatFrame) {
  Journal j;
  World world;
  auto& killer = world.create_object("killer");
  auto& victim = world.create_object("victim");
  auto& kp = killer.add_component<Probe>(j, "killer");
  auto& vp = victim.add_component<Probe>(j, "victim");
  int victim_updates = 0;
  vp.on_update_hook = [&](Probe&) { ++victim_updates; };
  // The killer has no hook yet, so the victim gets its one update here. In the next tick the
  // killer, created first, destroys it before its turn comes.
  world.tick(k_frame);
  Ref<Object> target = victim.ref();
  kp.on_update_hook = [&](Probe&) {
    // The handle is empty once the victim is destroyed, so the third tick neither destroys it
    // again nor dereferences a removed object.
    if (target) world.destroy(*target);
  };
  world.tick(k_frame);
  world.tick(k_frame);
  EXPECT_EQ(victim_updates, 1);
}

TEST(Destroy, NeverActiveObjectsGetNoDestructionSteps) {
  Journal j;
  World world;
  auto& o = world.create_object("o");
  o.set_active(false);
  // The object is already inactive when the probe arrives, so its create step never ran and there
  // is nothing for teardown to undo.
  o.add_component<Probe>(j, "never");
  world.destroy(o);
  world.tick(k_frame);
  EXPECT_TRUE(j.empty());
}

TEST(Destroy, StepsThatDestroyMoreAreFollowedInTheSameFrame) {
  Journal j;
  World world;
  auto& a = world.create_object("a");
  auto& b = world.create_object("b");
  auto& pa = a.add_component<Probe>(j, "a");
  b.add_component<Probe>(j, "b");
  // Runs while the tick is already tearing down a. The same pass must pick up b, or its entries
  // would be missing until another tick.
  pa.on_destroy_hook = [&](Probe&) { world.destroy(b); };
  world.tick(k_frame);
  j.clear();
  world.destroy(a);
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"a.disable", "a.destroy", "b.disable", "b.destroy"}));
  EXPECT_EQ(world.root().child_count(), 0u);
}

TEST(Destroy, ChildThenParentDestroyedInOneFrameIsTornDownOnce) {
  Journal j;
  World world;
  auto& parent = world.create_object("parent");
  auto& child = world.create_object("child", &parent);
  child.add_component<Probe>(j, "child");
  world.destroy(child);
  // Both calls cover the child, the second through its parent, yet its steps must be logged once.
  world.destroy(parent);
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"child.create", "child.enable", "child.disable", "child.destroy"}));
}

TEST(Destroy, ComponentAloneIsRemovedAndTheObjectStays) {
  Journal j;
  World world;
  auto& o = world.create_object("o");
  auto& p = o.add_component<Probe>(j, "p");
  world.tick(k_frame);
  j.clear();
  world.destroy(p);
  EXPECT_EQ(o.get_component<Probe>(), nullptr);
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"p.disable", "p.destroy"}));
  EXPECT_EQ(o.component_count(), 0u);
  EXPECT_NE(world.find("o"), nullptr);
}

TEST(Destroy, ClearingTheWorldRunsEveryDestructionStep) {
  Journal j;
  {
    World world;
    world.create_object("a").add_component<Probe>(j, "a");
    auto& hidden = world.create_object("b");
    hidden.add_component<Probe>(j, "b");
    hidden.set_active(false);
    j.clear();
  }
  // Deactivating b logged its disable before the journal was cleared, so the world's end owes it
  // only destroy. The still enabled a gets both steps.
  EXPECT_EQ(j, (Journal{"a.disable", "a.destroy", "b.destroy"}));
}
