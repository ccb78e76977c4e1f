#pragma once

#include "app/game_ui_controller.h"
#include "effects/particle_spawner.h"
#include "tests/support/app_world.h"

#include "engine/platform/object_pool.h"

#include <gtest/gtest.h>

#include <string>

namespace wb::test {

// The real main scene run to its first frame, so that its particle pool has been found, with a
// screen object to show effects on.
class ParticleTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto loaded = app.engine->scenes().load_scene(1);
    ASSERT_TRUE(loaded) << loaded.error().text();
    app.frames(1);
    ASSERT_NE(ParticleSpawner::ParticlePool.get(), nullptr);
    ASSERT_NE(ParticleSpawner::PartiplePoolRoot.get(), nullptr);
    screen = &app.world().create_object("Screen");
  }

  ObjectPool& pool() { return *ParticleSpawner::ParticlePool; }
  Object& root() { return *ParticleSpawner::PartiplePoolRoot; }
  Object* find(const std::string& path) { return app.world().find(path); }
  // True while the instance is out of the pool, active and on the screen.
  bool on_screen(const Object& effect) const { return effect.active_in_hierarchy() && effect.parent() == screen; }
  // Runs whole frames of the simulated clock.
  void seconds(double s) { app.seconds(s); }

  AppWorld app;
  Object* screen = nullptr;
};

} // namespace wb::test
