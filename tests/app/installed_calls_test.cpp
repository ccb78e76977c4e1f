/*
 * Checks that a call installed by a component is looked up by the object carrying that component,
 * that a repeated install replaces it, and that Find gives null once the owner is destroyed.
 */
#include "app/installed_calls.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Owner : wb::Component {};

struct InstalledCallsTest : ::testing::Test {
  wb::World world;
  wb::Object& screen = world.create_object("Screen");
  wb::Object& other = world.create_object("Other");
  // Declared after the world and so destroyed before it, while the objects its owners sit on still
  // exist.
  InstalledCalls<std::function<int()>> calls;
};

} // namespace

TEST_F(InstalledCallsTest, FindsTheCallForItsOwnersObjectOnly) {
  calls.Install(screen.add_component<Owner>(), [] { return 1; });
  ASSERT_NE(calls.Find(screen), nullptr);
  EXPECT_EQ((*calls.Find(screen))(), 1);
  EXPECT_EQ(calls.Find(other), nullptr);
}

TEST_F(InstalledCallsTest, ASecondInstallOfTheSameOwnerReplacesTheFirst) {
  Owner& owner = screen.add_component<Owner>();
  calls.Install(owner, [] { return 1; });
  calls.Install(owner, [] { return 2; });
  EXPECT_EQ((*calls.Find(screen))(), 2);
}

// The calls capture their components: one whose component is gone must never be made.
TEST_F(InstalledCallsTest, NothingIsFoundOnceTheOwnerIsDestroyed) {
  calls.Install(screen.add_component<Owner>(), [] { return 1; });
  world.destroy(screen);
  // Asked before any frame has run: the destroy call alone is enough to hide the entry.
  EXPECT_EQ(calls.Find(screen), nullptr);
  world.tick(1.0 / 60.0);
  // Installing for another object must still work after the earlier owner has gone.
  calls.Install(other.add_component<Owner>(), [] { return 3; });
  EXPECT_EQ((*calls.Find(other))(), 3);
}
