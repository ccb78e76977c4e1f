/*
 * Keeps references to the pools in one list and searches it from the front by name. Each access to
 * the list first drops the references that have become empty, so the loops can use every entry
 * without a check.
 */
#include "engine/platform/pool_registry.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/object_pool.h"

#include <algorithm>

namespace wb {

namespace {

std::vector<Ref<ObjectPool>>& registered() {
  static std::vector<Ref<ObjectPool>> s_pools;
  std::erase_if(s_pools, [](const Ref<ObjectPool>& p) { return !p; });
  return s_pools;
}

} // namespace

ObjectPool* PoolRegistry::get(std::string_view name) {
  for (auto& p : registered())
    if (p->pool_name() == name) return p.get();
  return nullptr;
}

ObjectPool& PoolRegistry::create(World& world, std::string name, Object* parent) {
  Object& o = world.create_object(name, parent);
  // The name is moved from here, after create_object has used it for the object.
  return o.add_component<ObjectPool>(std::move(name));
}

std::vector<std::string> PoolRegistry::names() {
  std::vector<std::string> out;
  for (auto& p : registered()) out.emplace_back(p->pool_name());
  return out;
}

void PoolRegistry::add(ObjectPool& pool) {
  auto& pools = registered();
  for (auto& p : pools) {
    // Adding the same pool twice keeps its one entry at the earlier position.
    if (p.get() == &pool) return;
    if (p->pool_name() == pool.pool_name())
      log_warning("pool '{}' exists already; the first one is used while it lives", pool.pool_name());
  }
  pools.push_back(pool.ref_as<ObjectPool>());
}

// The pool's handle already reads as absent when its destruction step runs, so it is matched by
// its anchor.
void PoolRegistry::remove(const ObjectPool& pool) {
  // A pool that is not in the list leaves it unchanged.
  std::erase_if(registered(), [&](const Ref<ObjectPool>& p) { return p.anchor_id() == pool.anchor().get(); });
}

} // namespace wb
