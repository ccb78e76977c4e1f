#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Object;
class ObjectPool;
class World;

// The registry of named object pools. Pools enter it when their component is created and leave it
// when destroyed, so a pool of a scene is found by name for as long as that scene lives. Two pools
// of one name: the first registered one is found while it lives (the second is logged).
class PoolRegistry {
public:
  static ObjectPool* get(std::string_view name);
  static bool exists(std::string_view name) { return get(name) != nullptr; }
  // A new active object named name under parent (nullptr: the scene root) carrying a pool of
  // that name.
  static ObjectPool& create(World& world, std::string name, Object* parent = nullptr);
  // The names of the living pools, in registration order.
  static std::vector<std::string> names();

  // Called by ObjectPool.
  static void add(ObjectPool& pool);
  static void remove(const ObjectPool& pool);
};

} // namespace wb
