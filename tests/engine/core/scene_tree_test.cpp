/*
 * Covers the object tree: lookup by name, path and component class, sibling order, reparenting,
 * transforms, cloning, weak handles and the choice of current world. World lookups skip inactive
 * objects unless asked to include them, whereas find_child() on an object sees them. Results are
 * read back straight after each call; only the handle test ticks, to have a destroyed object
 * really removed.
 */
#include "engine/core/world.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wb;
using wb::test::Probe;
// Declared before the world in each test: the world's teardown still writes to it.
using Journal = std::vector<std::string>;

TEST(SceneTree, FindByNameSeesActiveObjectsOnlyAndPathsFromTheRoot) {
  World world;
  auto& ui = world.create_object("UI");
  auto& slider = world.create_object("Slider", &ui);
  auto& hand = world.create_object("HandImage", &slider);
  auto& hidden = world.create_object("Hidden", &ui);
  world.create_object("Deep", &hidden);
  hidden.set_active(false);

  EXPECT_EQ(world.find("HandImage"), &hand);
  EXPECT_EQ(world.find("UI/Slider/HandImage"), &hand);
  // Deep's own flag is still set; its inactive parent alone hides it from the world's lookup.
  EXPECT_EQ(world.find("Deep"), nullptr);
  EXPECT_EQ(world.find("UI/Hidden"), nullptr);
  EXPECT_EQ(world.find("UI/Nope"), nullptr);
  // Child paths find inactive children too.
  EXPECT_EQ(ui.find_child("Hidden/Deep")->name(), "Deep");
  EXPECT_EQ(ui.find_child("Slider/HandImage"), &hand);
  EXPECT_EQ(ui.find_child("Slider/Missing"), nullptr);
  EXPECT_EQ(hand.path(), "UI/Slider/HandImage");
}

TEST(SceneTree, FindByComponentClassHonoursActivity) {
  Journal j;
  World world;
  auto& off = world.create_object("off");
  off.set_active(false);
  auto& p_off = off.add_component<Probe>(j, "off");
  EXPECT_EQ(world.find_object_of_type<Probe>(), nullptr);
  EXPECT_EQ(world.find_object_of_type<Probe>(Inactive::Include), &p_off);
  auto& on = world.create_object("on");
  auto& p_on = on.add_component<Probe>(j, "on");
  EXPECT_EQ(world.find_object_of_type<Probe>(), &p_on);
  EXPECT_EQ(world.find_objects_of_type<Probe>(Inactive::Include).size(), 2u);
}

TEST(SceneTree, SiblingOrderMovesFirstAndLast) {
  World world;
  auto& p = world.create_object("p");
  auto& a = world.create_object("a", &p);
  auto& b = world.create_object("b", &p);
  auto& c = world.create_object("c", &p);
  c.set_as_first_sibling();
  EXPECT_EQ(p.child(0), &c);
  // Moving c to the front turns a, b, c into c, a, b, so a shifts to index 1.
  EXPECT_EQ(a.sibling_index(), 1u);
  c.set_as_last_sibling();
  EXPECT_EQ(p.child(2), &c);
  // An index past the end is clamped: from a, b, c, asking for 5 moves a last and gives b, c, a.
  a.set_sibling_index(5);
  EXPECT_EQ(p.child(2), &a);
  EXPECT_EQ(p.child(0), &b);
}

TEST(SceneTree, ReparentingIntoAnInactiveParentDeactivates) {
  Journal j;
  World world;
  auto& off = world.create_object("off");
  off.set_active(false);
  auto& o = world.create_object("o");
  o.add_component<Probe>(j, "o");
  o.set_parent(&off);
  EXPECT_FALSE(o.active_in_hierarchy());
  o.set_parent(nullptr);
  EXPECT_TRUE(o.active_in_hierarchy());
  // Reparenting runs steps only because the object's effective activity changes, and create is not
  // repeated on the way back.
  EXPECT_EQ(j, (Journal{"o.create", "o.enable", "o.disable", "o.enable"}));
  // A parent cannot move under its own child.
  auto& kid = world.create_object("kid", &o);
  // Obeying would make a cycle of o and kid, cut off from the root. The call leaves the tree as it
  // was and does not throw.
  o.set_parent(&kid);
  EXPECT_EQ(kid.parent(), &o);
}

TEST(SceneTree, WorldTransformComposesParentScaleRotationAndPosition) {
  World world;
  auto& parent = world.create_object("parent");
  parent.transform().set_local_position({100, 50, 0});
  parent.transform().set_local_rotation({0, 0, 90});
  parent.transform().set_local_scale({2, 2, 1});
  auto& child = world.create_object("child", &parent);
  child.transform().set_local_position({10, 0, 0});
  child.transform().set_local_rotation({0, 0, 45});

  // The child's (10, 0, 0) is scaled by 2 to (20, 0, 0), turned 90 degrees about z to (0, 20, 0),
  // then moved by the parent's position to (100, 70, 0). The z rotations add up: 90 + 45 = 135.
  Vec3 p = child.transform().world_position();
  EXPECT_NEAR(p.x, 100.0f, 1e-4f);
  EXPECT_NEAR(p.y, 70.0f, 1e-4f);
  EXPECT_NEAR(child.transform().world_rotation().z, 135.0f, 1e-4f);
  EXPECT_EQ(child.transform().world_scale(), (Vec3{2, 2, 1}));

  // The inverse direction: a world position equal to the parent's own must come back as local
  // zero, within the rounding of the rotation.
  child.transform().set_world_position({100, 50, 0});
  EXPECT_NEAR(child.transform().local_position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child.transform().local_position().y, 0.0f, 1e-4f);
}

TEST(SceneTree, CloneCopiesTheSubtreeAndRemapsInnerReferences) {
  Journal j;
  World world;
  auto& card = world.create_object("Card");
  card.transform().set_local_position({5, 6, 0});
  auto& image = world.create_object("ObjectImage", &card);
  auto& outside = world.create_object("Outside");
  auto& p = card.add_component<Probe>(j, "card");
  // This handle points inside the subtree to be cloned and the image's points outside it, so the
  // test can tell remapping from plain copying.
  p.target = image.ref();
  auto& pi = image.add_component<Probe>(j, "image");
  pi.target = outside.ref();
  auto& hidden = world.create_object("Hidden", &card);
  hidden.set_active(false);
  j.clear();

  Object& copy = world.instantiate(card);
  EXPECT_EQ(copy.name(), "Card(Clone)");
  EXPECT_EQ(copy.transform().local_position(), (Vec3{5, 6, 0}));
  // A fatal check, since the lines below dereference the result.
  ASSERT_NE(copy.find_child("ObjectImage"), nullptr);
  EXPECT_FALSE(copy.find_child("Hidden")->active_self());
  auto* cp = copy.get_component<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->target.get(), copy.find_child("ObjectImage")) << "inner reference follows the copy";
  EXPECT_EQ(copy.find_child("ObjectImage")->get_component<Probe>()->target.get(), &outside) << "outer reference stays";
  // The copied probes log under their originals' names, and instantiate() has run their steps
  // before it returns. Hidden has no probe, so it leaves no entry.
  EXPECT_EQ(j, (Journal{"card.create", "card.enable", "image.create", "image.enable"}));
}

TEST(SceneTree, WeakHandlesToComponentsCastAndExpire) {
  Journal j;
  World world;
  auto& o = world.create_object("o");
  auto& p = o.add_component<Probe>(j, "p");
  // The handle goes through the base class and back, and must still yield the same probe.
  Ref<Component> base = p.ref_as<Component>();
  Ref<Probe> typed = base.cast<Probe>();
  EXPECT_EQ(typed.get(), &p);
  world.destroy(o);
  EXPECT_FALSE(typed);
  EXPECT_FALSE(base);
  world.tick(1.0 / 60);
  EXPECT_FALSE(typed) << "still absent, and no dangling read, once the memory is gone";
}

TEST(SceneTree, CurrentWorldIsTheNewestLiveOne) {
  // Holds only if no other test in this process has left a world alive.
  EXPECT_EQ(World::current(), nullptr);
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  EXPECT_EQ(World::current(), b.get());
  // Since a is not the current world, its end must leave b in place. When b goes too, there is no
  // older world to fall back to.
  a.reset(); // out of order
  EXPECT_EQ(World::current(), b.get());
  b.reset();
  EXPECT_EQ(World::current(), nullptr);
}
