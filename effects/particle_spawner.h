#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/platform/object_pool.h"

#include <string>
#include <string_view>

// The root of the particle pool "ParticleSpawn": tells every effect where its pool and the pool's
// root are. The scene may also name the effect templates the pool hands out and how many copies
// of each it keeps ready, so that the first celebration copies nothing.
class ParticleSpawner : public wb::Registered<ParticleSpawner> {
public:
  static constexpr std::string_view k_pool_name = "ParticleSpawn";
  // The effect that celebrates a child's success.
  static constexpr std::string_view k_celebration = "Balloons";

  // Set on the first frame.
  static inline wb::Ref<wb::ObjectPool> ParticlePool;
  // Set on creation.
  static inline wb::Ref<wb::Object> PartiplePoolRoot;

  // Set in the scene: effect templates, as resource paths separated by commas, and the copies of
  // each kept ready.
  std::string effectPrefabs;
  int preloadCount = 0;

  // Takes the effect named effectName from the pool and shows it under parent (the pool's root
  // without one). Every celebration of the app goes through here. nullptr, with a log line, when
  // the pool or the effect is missing.
  static wb::Object* SpawnEffect(std::string_view effectName, wb::Object* parent);
  // The celebration over screen: balloons rise from its bottom edge.
  static wb::Object* Celebrate(wb::Object* screen) { return SpawnEffect(k_celebration, screen); }

  // The pooled effect that object is part of: object itself or its nearest ancestor that the pool
  // handed out. nullptr when there is none.
  static wb::Object* PooledEffectOf(wb::Object& object);

  // Asks the pool to take back the pooled effect of object after seconds and moves that effect
  // under the pool's root at once, where it plays on until the pool takes it. False, with a log
  // line, when object belongs to no pooled effect.
  static bool ReturnToPool(wb::Object& object, float seconds);

  static void bind(wb::ClassBinder<ParticleSpawner>& c);

protected:
  void on_create() override;
  void on_start() override;

private:
  void LoadEffectPrefabs(wb::ObjectPool& pool);
};
