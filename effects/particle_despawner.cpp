/*
 * Funnels the timer, the clear-all event and direct calls into onParticleDespawner, where a flag
 * lets one request per use reach the pool.
 */
#include "effects/particle_despawner.h"

#include "app/game_ui_controller.h"
#include "effects/particle_spawner.h"

namespace {
constexpr const char* k_sequence = "DespawnObject";
}

void ParticleDespawner::bind(wb::ClassBinder<ParticleDespawner>& c) {
  c.field("Delay", &ParticleDespawner::Delay);
  c.field("isAutomaticDespawner", &ParticleDespawner::isAutomaticDespawner);
  c.method("onParticleDespawner", &ParticleDespawner::onParticleDespawner);
}

void ParticleDespawner::on_enable() {
  // Pooled objects are reused, so a flag left set by the last use would block this use's return.
  isTransformDespawn = false;
  GameUIController::onParticleDespawner.subscribe(this, &ParticleDespawner::onParticleDespawner);
  if (isAutomaticDespawner) {
    stop_sequence(k_sequence);
    start_sequence(k_sequence, DespawnObject());
  }
}

void ParticleDespawner::on_disable() {
  GameUIController::onParticleDespawner.unsubscribe(this, &ParticleDespawner::onParticleDespawner);
}

wb::Sequence ParticleDespawner::DespawnObject() {
  co_await wb::wait_seconds(Delay);
  onParticleDespawner();
}

void ParticleDespawner::onParticleDespawner() {
  if (isTransformDespawn) return;
  isTransformDespawn = true;
  stop_sequence(k_sequence);
  // With Delay 2 the timer asks at 2 seconds and the pool takes the effect at 4; a request at 0.5
  // makes that 2.5.
  ParticleSpawner::ReturnToPool(object(), Delay);
}
