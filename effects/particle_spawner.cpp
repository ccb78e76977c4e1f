/*
 * Connects the effects to one shared object pool. The component records its own object as the
 * pool's root on creation, then looks up the pool at start and gives it a prototype of each listed
 * template. The static functions use these shared references, so callers need no instance. Effects
 * leave through SpawnEffect and come back through ReturnToPool.
 */
#include "effects/particle_spawner.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/platform/pool_registry.h"
#include "engine/runtime/engine.h"

#include <vector>

namespace {
// The effect templates wait here, inactive, for the pool to copy them.
constexpr const char* k_prototypes = "EffectPrefabs";

// Splits at commas, trims each piece and drops empty ones: "a, ,b," gives "a" and "b".
std::vector<std::string> PrefabPaths(std::string_view list) {
  std::vector<std::string> out;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view path = wb::trim(list.substr(0, comma));
    if (!path.empty()) out.emplace_back(path);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return out;
}
} // namespace

void ParticleSpawner::bind(wb::ClassBinder<ParticleSpawner>& c) {
  c.field("effectPrefabs", &ParticleSpawner::effectPrefabs);
  c.field("preloadCount", &ParticleSpawner::preloadCount);
}

void ParticleSpawner::on_create() { PartiplePoolRoot = object().ref(); }

void ParticleSpawner::on_start() {
  ParticlePool = wb::Ref<wb::ObjectPool>(wb::PoolRegistry::get(k_pool_name));
  if (wb::ObjectPool* pool = ParticlePool.get())
    LoadEffectPrefabs(*pool);
  else
    wb::log_warning("ParticleSpawner: no pool named '{}'", k_pool_name);
}

void ParticleSpawner::LoadEffectPrefabs(wb::ObjectPool& pool) {
  wb::Engine* engine = wb::Engine::current();
  if (effectPrefabs.empty() || !engine) return;
  wb::Object& holder = world().create_object(k_prototypes, &object());
  // Switched off before any template is placed under it, so that the prototypes are not active in
  // the scene.
  holder.set_active(false);
  for (const std::string& path : PrefabPaths(effectPrefabs)) {
    // The prototype keeps the template's name, which is the name effects are asked for by.
    auto tree = engine->templates().instantiate(path, world(), wb::TemplateLoader::Naming::AsWritten);
    if (!tree) {
      wb::log_error("ParticleSpawner: cannot load the effect '{}': {}", path, tree.error().text());
      // One template that fails to load is skipped; the rest of the list still reaches the pool.
      continue;
    }
    wb::Object& prototype = world().adopt(tree.take(), &holder);
    // A negative count becomes 0 first, since -1 cast to size_t would be an enormous number of
    // copies.
    pool.add_prototype(prototype, static_cast<size_t>(preloadCount < 0 ? 0 : preloadCount));
  }
}

wb::Object* ParticleSpawner::SpawnEffect(std::string_view effectName, wb::Object* parent) {
  wb::ObjectPool* pool = ParticlePool.get();
  if (!pool) {
    wb::log_warning("ParticleSpawner: no particle pool for the effect '{}'", effectName);
    return nullptr;
  }
  return pool->spawn(effectName, parent);
}

wb::Object* ParticleSpawner::PooledEffectOf(wb::Object& object) {
  wb::ObjectPool* pool = ParticlePool.get();
  if (!pool) return nullptr;
  // Starts at the object itself and climbs, so a script on a nested part still finds the whole
  // effect.
  for (wb::Object* o = &object; o; o = o->parent())
    if (pool->owns(*o)) return o;
  return nullptr;
}

bool ParticleSpawner::ReturnToPool(wb::Object& object, float seconds) {
  wb::Object* effect = PooledEffectOf(object);
  if (!effect) {
    wb::log_warning("ParticleSpawner: '{}' is part of no effect of the particle pool", object.path());
    return false;
  }
  // ParticlePool is not null here, because PooledEffectOf finds an effect only through a live
  // pool.
  ParticlePool->despawn(*effect, seconds);
  // If the root is gone, the effect stays under its present parent and the return still counts as
  // made.
  if (wb::Object* root = PartiplePoolRoot.get()) effect->set_parent(root);
  return true;
}
