/*
 * Checks when a screen resize is announced to a subscription and how long that subscription may
 * live. resize_screen notifies listeners of a new size, whereas set_screen_size changes the size
 * silently. The fixture subscribes before each test and collects the sizes in heard.
 */
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen_resize_subscription.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wb::test {
namespace {

struct ScreenResize : UiFixture {
  std::vector<Vec2> heard;
  ScreenResizeSubscription subscription;
  void SetUp() override {
    subscription.subscribe(world, [this](Vec2 size) { heard.push_back(size); });
  }
};

TEST_F(ScreenResize, OnlyAWindowsNewSizeIsAnnouncedAndTheLayoutHasFollowedBeforeIt) {
  Object& corner = rect("Corner", nullptr, {100, 100});
  corner.get_component<RectTransform>()->set_anchors({1, 1}, {1, 1});
  float right_edge_heard = 0.0f;
  // Subscribing again replaces the listener from SetUp; if both were kept, one resize would put
  // two entries in heard.
  subscription.subscribe(world, [&](Vec2 size) {
    heard.push_back(size);
    right_edge_heard = corner.transform().world_position().x;
  });

  events.set_screen_size({2272, 1280}); // a phone's screen reads differently: no notice
  events.resize_screen({2272, 1280});   // the same size again: none either
  EXPECT_TRUE(heard.empty());
  events.resize_screen({1000, 500});
  ASSERT_EQ(heard, (std::vector<Vec2>{{1000, 500}}));
  EXPECT_EQ(events.screen_size(), (Vec2{1000, 500}));
  // The corner is centred on the canvas's top-right anchor, so its world x equals the screen
  // width, and an old layout would still give 2272.
  EXPECT_NEAR(right_edge_heard, 1000.0f, 1e-3f) << "the listener sees the new layout";
}

TEST_F(ScreenResize, ALetGoSubscriptionHearsNothingAndOutlivingTheEventSystemIsSafe) {
  subscription.unsubscribe();
  events.resize_screen({800, 600});
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(subscription.is_subscribed());

  World other;
  // Held on the heap so that the event system can be destroyed while its world and the
  // subscription live on.
  auto gone = std::make_unique<EventSystem>(other);
  ScreenResizeSubscription late;
  late.subscribe(other, [this](Vec2 size) { heard.push_back(size); });
  EXPECT_TRUE(late.is_subscribed());
  gone.reset();
  late.unsubscribe(); // must not touch the destroyed event system
  EXPECT_FALSE(late.is_subscribed());

  ScreenResizeSubscription nowhere;
  World bare;
  nowhere.subscribe(bare, [](Vec2) {});
  EXPECT_FALSE(nowhere.is_subscribed()) << "a world without an event system is never resized";
}

} // namespace
} // namespace wb::test
