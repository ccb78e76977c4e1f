/*
 * Times the balloon emitter's return to the pool and switches emission for it and its coloured
 * children.
 */
#include "effects/enable_balloon_test_particle.h"

#include "effects/particle_despawner.h"

#include "engine/platform/particle_emitter.h"

#include <array>

namespace {
constexpr const char* k_sequence = "BalloonDisable";
constexpr std::array<const char*, 3> k_coloured{"balloon-orange", "balloon-violet", "balloon-yellow"};

void SetEmission(wb::Object* holder, bool emitting) {
  // A null holder and a holder without an emitter both give a null emitter here, which is skipped.
  if (auto* emitter = holder ? holder->get_component<wb::ParticleEmitter>() : nullptr) emitter->set_emitting(emitting);
}
} // namespace

void EnableBalloonTestParticle::SetBalloonEmission(wb::Object* balloonTest, bool emitting) {
  if (!balloonTest) return;
  SetEmission(balloonTest, emitting);
  for (const char* name : k_coloured) SetEmission(balloonTest->find_child(name), emitting);
}

void EnableBalloonTestParticle::on_enable() { start_sequence(k_sequence, BalloonDisable()); }

void EnableBalloonTestParticle::on_disable() {
  stop_sequence(k_sequence);
  // EnableBalloonParticle switches this emission off 3 seconds into a use, so without this line a
  // reused effect would start without balloons.
  SetBalloonEmission(&object(), true);
}

wb::Sequence EnableBalloonTestParticle::BalloonDisable() {
  co_await wb::wait_seconds(k_request_seconds);
  // If the return was already asked for in this use, the despawner ignores this call.
  if (auto* despawner = object().get_component<ParticleDespawner>()) despawner->onParticleDespawner();
}
