/*
 * Lends out clones of prototypes and takes them back for reuse. Every spawn overload ends in the
 * one taking a prototype object, which reuses an idle record from m_instances or adds one through
 * make_instance; a despawn that applies ends in take_back. Records are matched to their prototype
 * by anchor address. Instances destroyed elsewhere leave empty records until the next successful
 * spawn prunes them, so lookups and counts must allow for those.
 */
#include "engine/platform/object_pool.h"

#include "engine/core/class_binder.h"
#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/pool_registry.h"

#include <algorithm>

namespace wb {

ObjectPool::ObjectPool(std::string pool_name) : m_pool_name(std::move(pool_name)) {}

// A copy is a new, empty pool of the same prototypes; the instances stay with the original.
ObjectPool::ObjectPool(const ObjectPool& other)
    : Cloneable(other), m_pool_name(other.m_pool_name), m_prototypes(other.m_prototypes) {}

void ObjectPool::bind(ClassBinder<ObjectPool>& c) { c.property("poolName", &ObjectPool::set_pool_name); }

std::string_view ObjectPool::pool_name() const {
  return m_pool_name.empty() ? std::string_view(object().name()) : std::string_view(m_pool_name);
}

void ObjectPool::on_create() { PoolRegistry::add(*this); }

void ObjectPool::on_destroy() { PoolRegistry::remove(*this); }

void ObjectPool::remap_references(const CloneMap& map) {
  for (auto& prototype : m_prototypes) map.remap(prototype);
}

// Keeps m_prototypes free of duplicates and in the order they were first seen, which spawn without
// a name relies on for its default. A prototype that is spawned directly gets registered here too.
void ObjectPool::remember_prototype(const Object& prototype) {
  std::erase_if(m_prototypes, [](const Ref<Object>& p) { return !p; });
  for (auto& p : m_prototypes)
    if (p.get() == &prototype) return;
  m_prototypes.push_back(Ref<Object>(prototype.anchor(), const_cast<Object*>(&prototype)));
}

void ObjectPool::add_prototype(Object& prototype, size_t preload_count) {
  remember_prototype(prototype);
  preload(prototype, preload_count);
}

// The count is a target, not an addition: with 3 idle copies, a count of 5 makes 2 more, and
// copies in use are not counted. Outside a world the loop stops at once and only the prototype is
// remembered.
void ObjectPool::preload(Object& prototype, size_t count) {
  remember_prototype(prototype);
  size_t available = 0;
  for (auto& i : m_instances)
    if (i.object && !i.spawned && i.prototype == prototype.anchor().get()) ++available;
  for (; available < count; ++available)
    if (!object().in_world() || !make_instance(prototype).object) break;
}

Object* ObjectPool::prototype(std::string_view name) const {
  for (auto& p : m_prototypes)
    if (p && p->name() == name) return p.get();
  return nullptr;
}

// The pointer leads into m_instances, so it must not be kept across a call that may add or erase
// records.
ObjectPool::Instance* ObjectPool::find(const Object& o) {
  for (auto& i : m_instances)
    if (i.object.get() == &o) return &i;
  return nullptr;
}

const ObjectPool::Instance* ObjectPool::find(const Object& o) const { return const_cast<ObjectPool*>(this)->find(o); }

void ObjectPool::prune() {
  std::erase_if(m_instances, [](const Instance& i) { return !i.object; });
}

// New copies enter the scene inactive, so that their creation steps run when they are first handed
// out rather than while they wait in the pool.
ObjectPool::Instance& ObjectPool::make_instance(const Object& prototype) {
  auto copy = world().clone_detached(prototype);
  copy->set_active(false);
  copy->set_name(prototype.name() + "(Clone)");
  Object& o = world().adopt(std::move(copy), &object());
  // The record starts idle with use 0, so the first spawn makes it 1. The returned reference holds
  // only until m_instances next changes.
  m_instances.push_back({o.ref(), prototype.anchor().get(), false, 0});
  return m_instances.back();
}

Object* ObjectPool::spawn(Object* parent) {
  // Returns from inside the loop, because the overload it calls may erase entries of m_prototypes.
  for (auto& p : m_prototypes)
    if (p) return spawn(*p, parent);
  log_warning("pool '{}': no prototype to spawn", pool_name());
  return nullptr;
}

Object* ObjectPool::spawn(std::string_view prototype_name, Object* parent) {
  if (Object* p = prototype(prototype_name)) return spawn(*p, parent);
  log_warning("pool '{}': no prototype named '{}'", pool_name(), prototype_name);
  return nullptr;
}

Object* ObjectPool::spawn(const Object& prototype, Object* parent) {
  if (prototype.is_destroyed() || is_destroyed() || !object().in_world()) {
    log_warning("pool '{}': cannot spawn '{}'", pool_name(), prototype.name());
    return nullptr;
  }
  remember_prototype(prototype);
  prune();
  Instance* chosen = nullptr;
  for (auto& i : m_instances)
    if (!i.spawned && i.prototype == prototype.anchor().get()) {
      chosen = &i;
      break;
    }
  if (!chosen) chosen = &make_instance(prototype);
  // Marked before activation, so that a spawn made by the activation steps cannot pick the same
  // copy.
  chosen->spawned = true;
  ++chosen->use;
  Object& o = *chosen->object;
  // Nothing below may touch `chosen`: the activation steps may spawn more and move the list.
  o.set_parent(parent && !parent->is_destroyed() ? parent : &object());
  // Replaces whatever pose the last use left; it follows set_parent because the values are local
  // to the new parent.
  o.transform().set_local_position(prototype.transform().local_position());
  o.transform().set_local_rotation(prototype.transform().local_rotation());
  o.transform().set_local_scale(prototype.transform().local_scale());
  o.set_active(true);
  return &o;
}

void ObjectPool::take_back(Instance& instance) {
  // Cleared before deactivation, so a despawn of the same instance from its deactivation steps
  // finds nothing to do.
  instance.spawned = false;
  Object& o = *instance.object;
  // Deactivate first, so the instance's deactivation steps still see where it was used.
  o.set_active(false);
  if (!o.is_destroyed() && !is_destroyed()) o.set_parent(&object());
}

void ObjectPool::despawn(Object& instance) {
  Instance* i = find(instance);
  if (!i) {
    log_warning("pool '{}': '{}' is not one of its instances", pool_name(), instance.name());
    return;
  }
  if (i->spawned) take_back(*i);
}

void ObjectPool::despawn(Object& instance, float seconds) {
  if (seconds <= 0.0f) {
    despawn(instance);
    return;
  }
  Instance* i = find(instance);
  if (!i) {
    log_warning("pool '{}': '{}' is not one of its instances", pool_name(), instance.name());
    return;
  }
  if (!i->spawned) return;
  // The callback keeps a Ref and the use count, not the record, which may have moved by then. If
  // use was 1 when asked and the instance was taken back and spawned again, the record holds 2 and
  // the old request does nothing.
  invoke("TakeBack", seconds, [this, ref = instance.ref(), use = i->use] {
    Object* o = ref.get();
    Instance* due = o ? find(*o) : nullptr;
    if (due && due->spawned && due->use == use) take_back(*due);
  });
}

bool ObjectPool::owns(const Object& o) const { return find(o) != nullptr; }

bool ObjectPool::is_spawned(const Object& o) const {
  const Instance* i = find(o);
  return i && i->spawned;
}

size_t ObjectPool::spawned_count() const {
  return static_cast<size_t>(
      std::count_if(m_instances.begin(), m_instances.end(), [](const Instance& i) { return i.object && i.spawned; }));
}

size_t ObjectPool::available_count() const {
  return static_cast<size_t>(
      std::count_if(m_instances.begin(), m_instances.end(), [](const Instance& i) { return i.object && !i.spawned; }));
}

size_t ObjectPool::instance_count() const { return spawned_count() + available_count(); }

} // namespace wb
