/*
 * Each activation restarts one timed sequence, which ends by giving the object to the particle
 * pool or destroying it.
 */
#include "effects/destroy_object.h"

#include "effects/particle_spawner.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {
constexpr const char* k_sequence = "DespawnObject";
}

void DestroyObject::bind(wb::ClassBinder<DestroyObject>& c) {
  c.field("Delay", &DestroyObject::Delay);
  c.field("despawn", &DestroyObject::despawn);
}

void DestroyObject::on_enable() {
  stop_sequence(k_sequence);
  start_sequence(k_sequence, DespawnObject());
}

wb::Sequence DestroyObject::DespawnObject() {
  if (object().is_destroyed()) co_return;
  co_await wb::wait_seconds(Delay);
  if (despawn) {
    // The pool counts the second Delay itself: with Delay 1.5 the object goes after 3 seconds on
    // either branch.
    ParticleSpawner::ReturnToPool(object(), Delay);
    co_return;
  }
  co_await wb::wait_seconds(Delay);
  world().destroy(object());
}
