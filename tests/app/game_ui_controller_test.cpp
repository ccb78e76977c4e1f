/*
 * Runs a GameUIController in a fresh AppWorld for each test and steers it through the world's
 * platform settings. The package name and link support are set before app.frames(1), because the
 * controller builds its store link during its first frame; reachability can change between calls.
 * The despawner event is static, so its subscriptions belong to no single controller.
 */
#include "app/game_ui_controller.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

using wb::NetworkReachability;
using wb::test::AppWorld;

TEST(GameUIController, FirstFrameKeepsTheDisplayAwakeAndSetsCategoryAndStoreLink) {
  AppWorld app;
  app.platform.application.set_package_identifier("org.example.words");
  auto& ui = app.world().create_object("UI").add_component<GameUIController>();
  // Any value other than 1 serves here: it shows that the first frame overwrites what was set
  // earlier.
  ui.SelectCategogyId = 7;
  EXPECT_EQ(ui.RateUsURL, "");
  app.frames(1);
  EXPECT_EQ(app.platform.application.display_sleep(), wb::DisplaySleep::KeepAwake);
  EXPECT_EQ(ui.SelectCategogyId, 1);
  EXPECT_EQ(ui.RateUsURL, "market://details?id=org.example.words");
  EXPECT_EQ(ui.gameModeName, "");
  EXPECT_EQ(ui.Vector3One, wb::Vec3::one());
  EXPECT_EQ(ui.Vector3Zero, wb::Vec3::zero());
}

TEST(GameUIController, WithoutAStoreAppRatingOpensTheStoresWebPageOfThePackage) {
  AppWorld app;
  app.platform.application.set_package_identifier("org.example.words");
  app.platform.link_opener.set_opens_store_app_links(false);
  auto& ui = app.world().create_object("UI").add_component<GameUIController>();
  app.frames(1);
  EXPECT_EQ(ui.RateUsURL, "https://play.google.com/store/apps/details?id=org.example.words");
}

TEST(GameUIController, InternetIsAvailableOnMobileDataOrALocalNetworkOnly) {
  AppWorld app;
  auto& ui = app.world().create_object("UI").add_component<GameUIController>();
  struct Case {
    NetworkReachability reachability;
    bool available;
  };
  for (Case c : {Case{NetworkReachability::Unreachable, false}, Case{NetworkReachability::CarrierData, true},
                 Case{NetworkReachability::LocalNetwork, true}}) {
    app.platform.network.set_reachability(c.reachability);
    EXPECT_EQ(ui.isInternetAvailable(), c.available);
  }
}

TEST(GameUIController, ParticleDespawnerReachesEverySubscriberInOrderAndNoneOnceGone) {
  AppWorld app;
  auto& ui = app.world().create_object("UI").add_component<GameUIController>();
  ui.ParticleDespawnerCalled(); // no subscribers: nothing happens
  std::string calls;
  // Both handlers hold a reference to the local string, so they must be unsubscribed before the
  // test ends; the static event would otherwise keep them.
  auto a = GameUIController::onParticleDespawner.subscribe([&] { calls += "a"; });
  auto b = GameUIController::onParticleDespawner.subscribe([&] { calls += "b"; });
  ui.ParticleDespawnerCalled();
  GameUIController::onParticleDespawner.unsubscribe(a);
  ui.ParticleDespawnerCalled();
  GameUIController::onParticleDespawner.unsubscribe(b);
  ui.ParticleDespawnerCalled();
  // The first call adds "ab", the second only "b", the third nothing; the reverse order would give
  // "bab".
  EXPECT_EQ(calls, "abb");
}
