#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

template <class T> class ClassBinder;

// A pool of reusable copies of prototype objects, kept as inactive children of the pool's own
// object. Spawning hands out a kept copy of the prototype when there is one and clones a new one
// otherwise; despawning takes a copy back (deactivates it and moves it under the pool), at once or
// after a number of seconds of game time, on the first frame at or after that time.
//
// A pool enters the PoolRegistry under its name when it is created and leaves it when destroyed.
class ObjectPool : public Cloneable<ObjectPool> {
public:
  // An empty name means the name of the pool's object.
  explicit ObjectPool(std::string pool_name = {});
  ObjectPool(const ObjectPool& other);

  std::string_view pool_name() const;
  void set_pool_name(std::string name) { m_pool_name = std::move(name); }

  // Registers a prototype (the first is the default) and keeps count copies of it ready.
  // Prototypes are usually inactive objects of the scene or detached template trees; the pool
  // refers to them and never changes them.
  void add_prototype(Object& prototype, size_t preload = 0);
  void preload(Object& prototype, size_t count);
  Object* prototype(std::string_view name) const;

  // An active copy of the prototype under parent (nullptr: the pool's object), with the
  // prototype's local position, rotation and scale. nullptr when the prototype is missing.
  Object* spawn(Object* parent = nullptr);
  Object* spawn(std::string_view prototype_name, Object* parent = nullptr);
  Object* spawn(const Object& prototype, Object* parent = nullptr);

  // Takes an instance of this pool back now, or after seconds. A delayed take-back applies only to
  // the use during which it was asked for: an instance taken back and handed out again meanwhile
  // stays out. Objects that are not instances of this pool are left alone (with a log line).
  void despawn(Object& instance);
  void despawn(Object& instance, float seconds);

  bool owns(const Object& object) const;
  bool is_spawned(const Object& instance) const;
  size_t spawned_count() const;
  size_t available_count() const;
  size_t instance_count() const;

  std::string_view class_name() const override { return "ObjectPool"; }
  // Template field "poolName".
  static void bind(ClassBinder<ObjectPool>& c);
  void remap_references(const CloneMap& map) override;

protected:
  void on_create() override;
  void on_destroy() override;

private:
  struct Instance {
    Ref<Object> object;
    const detail::Anchor* prototype = nullptr; // identifies the prototype even after it is gone
    bool spawned = false;
    uint32_t use = 0; // counts the spawns, so a stale delayed take-back can tell
  };

  Instance* find(const Object& object);
  const Instance* find(const Object& object) const;
  Instance& make_instance(const Object& prototype);
  void remember_prototype(const Object& prototype);
  void take_back(Instance& instance);
  void prune();

  std::string m_pool_name;
  std::vector<Ref<Object>> m_prototypes;
  std::vector<Instance> m_instances;
};

} // namespace wb
