/*
 * Pins the order of a component's steps. Create and enable run as soon as its object is active in
 * the world, start waits for a tick and comes once, ahead of the first update, and later activity
 * changes add only disable and enable. Probes journal these steps, but updates are only counted in
 * their updates field, so a tick that starts nothing leaves no entry.
 */
#include "engine/core/world.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

using namespace wb;
using wb::test::Probe;

namespace {

constexpr double k_frame = 1.0 / 60.0;

// Declared before the world in each test: the world's teardown still writes to it.
using Journal = std::vector<std::string>;

} // namespace

TEST(Lifecycle, LoadRunsCreateEnablePerObjectThenStartsOnFirstFrame) {
  Journal j;
  World world;
  // Detached objects run no steps until adopt() takes the tree. add_child() and adopt() take
  // ownership, so the test keeps references to the root's probe and the sleeper for use after the
  // moves.
  auto tree = world.create_detached("root");
  tree->add_component<Probe>(j, "root");
  auto kid = world.create_detached("kid");
  kid->add_component<Probe>(j, "kid1");
  kid->add_component<Probe>(j, "kid2");
  auto sleeper = world.create_detached("sleeper");
  sleeper->add_component<Probe>(j, "sleeper");
  sleeper->set_active(false);
  Probe& root_probe = *tree->get_component<Probe>();
  bool root_saw_children = false;
  root_probe.on_create_hook = [&](Probe& self) { root_saw_children = self.object().find_child("sleeper") != nullptr; };
  tree->add_child(std::move(kid));
  Object& s = tree->add_child(std::move(sleeper));
  world.adopt(std::move(tree));
  EXPECT_TRUE(root_saw_children) << "the whole loaded tree exists before the first creation step";

  // Parents come before children, and each component gets create and enable together before its
  // next sibling component gets either. The inactive sleeper is absent.
  EXPECT_EQ(j, (Journal{"root.create", "root.enable", "kid1.create", "kid1.enable", "kid2.create", "kid2.enable"}));
  j.clear();
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"root.start", "kid1.start", "kid2.start"}));
  j.clear();

  // An object inactive at load is created on its first activation.
  s.set_active(true);
  EXPECT_EQ(j, (Journal{"sleeper.create", "sleeper.enable"}));
  // Switching off and on before the first tick must not queue a second start: the tick below logs
  // sleeper.start once.
  s.set_active(false);
  s.set_active(true);
  EXPECT_EQ(j, (Journal{"sleeper.create", "sleeper.enable", "sleeper.disable", "sleeper.enable"}));
  j.clear();
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"sleeper.start"}));
}

TEST(Lifecycle, StartRunsBeforeFirstUpdateAndObjectsCreatedDuringUpdateStartNextFrame) {
  Journal j;
  World world;
  auto& spawner = world.create_object("spawner");
  auto& p = spawner.add_component<Probe>(j, "spawner");
  Probe* spawned = nullptr;
  p.on_update_hook = [&](Probe& self) {
    // Without this guard the second tick would spawn another object and spoil the journal.
    if (spawned) return;
    auto& o = self.world().create_object("spawned");
    spawned = &o.add_component<Probe>(j, "spawned");
  };
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"spawner.create", "spawner.enable", "spawner.start", "spawned.create", "spawned.enable"}));
  // Created in the update phase, the new probe has missed this frame's start and update. After the
  // second tick it has 1 update and the spawner 2.
  EXPECT_EQ(spawned->updates, 0);
  j.clear();
  world.tick(k_frame);
  EXPECT_EQ(j, (Journal{"spawned.start"}));
  EXPECT_EQ(spawned->updates, 1);
  EXPECT_EQ(p.updates, 2);
}

TEST(Lifecycle, ParentDeactivationReachesSubtreeAndReactivationRestoresOnlyActiveChildren) {
  Journal j;
  World world;
  auto& parent = world.create_object("parent");
  parent.add_component<Probe>(j, "parent");
  auto& on = world.create_object("on", &parent);
  on.add_component<Probe>(j, "on");
  auto& off = world.create_object("off", &parent);
  off.add_component<Probe>(j, "off");
  // Switched off by its own flag before the parent is, so the parent's return must not wake it.
  off.set_active(false);
  world.tick(k_frame);
  j.clear();

  parent.set_active(false);
  EXPECT_EQ(j, (Journal{"parent.disable", "on.disable"}));
  // The child's own flag stays set while its inactive parent makes it inactive in the hierarchy.
  // That kept flag is what lets reactivation restore it.
  EXPECT_FALSE(on.active_in_hierarchy());
  EXPECT_TRUE(on.active_self());
  j.clear();
  world.tick(k_frame);
  EXPECT_TRUE(j.empty()) << "no updates while inactive";
  parent.set_active(true);
  EXPECT_EQ(j, (Journal{"parent.enable", "on.enable"}));
}

TEST(Lifecycle, DisablingAComponentSkipsUpdatesButKeepsTheObject) {
  Journal j;
  World world;
  auto& o = world.create_object("o");
  auto& p = o.add_component<Probe>(j, "p");
  world.tick(k_frame);
  p.set_enabled(false);
  world.tick(k_frame);
  // The count stays at 1 through the disabled tick and reaches 2 after the component is enabled
  // again.
  EXPECT_EQ(p.updates, 1);
  EXPECT_EQ(j.back(), "p.disable");
  p.set_enabled(true);
  world.tick(k_frame);
  EXPECT_EQ(p.updates, 2);
}

TEST(Lifecycle, ComponentAddedToDisabledThenEnabledStartsOnce) {
  Journal j;
  World world;
  auto& o = world.create_object("o");
  o.set_active(false);
  auto& p = o.add_component<Probe>(j, "p");
  EXPECT_TRUE(j.empty());
  o.set_active(true);
  world.tick(k_frame);
  o.set_active(false);
  o.set_active(true);
  world.tick(k_frame);
  // The off and on between the ticks adds disable and enable but no second start, and both ticks
  // update the probe, hence 2.
  EXPECT_EQ(j, (Journal{"p.create", "p.enable", "p.start", "p.disable", "p.enable"}));
  EXPECT_EQ(p.updates, 2);
}

TEST(Lifecycle, PauseAndResumeReachEveryCreatedComponent) {
  Journal j;
  World world;
  world.create_object("a").add_component<Probe>(j, "a");
  auto& hidden = world.create_object("b");
  hidden.add_component<Probe>(j, "b");
  hidden.set_active(false); // created, then deactivated: still told
  auto& never = world.create_object("c");
  never.set_active(false);
  j.clear();
  never.add_component<Probe>(j, "c"); // never created: not told
  world.set_paused(true);
  world.set_paused(false);
  // The disabled b is still told of both changes, because what counts is that its create step has
  // run.
  EXPECT_EQ(j, (Journal{"a.pause", "b.pause", "a.resume", "b.resume"}));
}

TEST(Lifecycle, ActivationStepThatDeactivatesItsParentStopsThePass) {
  Journal j;
  World world;
  auto& parent = world.create_object("parent");
  // Inactive from the outset, so adding the probes below runs no steps and the whole activation
  // happens inside set_active(true).
  parent.set_active(false);
  auto& first = world.create_object("first", &parent);
  auto& p1 = first.add_component<Probe>(j, "first");
  auto& second = world.create_object("second", &parent);
  second.add_component<Probe>(j, "second");
  // Runs in the middle of the parent's activation pass, before second is reached. The nested call
  // disables first, and the outer pass must then notice that the parent is inactive again and
  // stop.
  p1.on_enable_hook = [&](Probe&) { parent.set_active(false); };
  parent.set_active(true);
  // "second" never saw the short activation, and "first" was told of both changes.
  EXPECT_EQ(j, (Journal{"first.create", "first.enable", "first.disable"}));
}
