#include "effects/enable_balloon_particle.h"

#include "effects/enable_balloon_test_particle.h"

#include "engine/core/object.h"

namespace {
constexpr const char* k_sequence = "BalloonEnable";
constexpr const char* k_balloon = "balloon";
} // namespace

void EnableBalloonParticle::on_enable() {
  // A reused effect would otherwise show "balloon" from its first moment, left on by its last use.
  if (wb::Object* balloon = object().find_child(k_balloon)) balloon->set_active(false);
  start_sequence(k_sequence, BalloonEnable());
}

void EnableBalloonParticle::on_disable() { stop_sequence(k_sequence); }

wb::Sequence EnableBalloonParticle::BalloonEnable() {
  co_await wb::wait_seconds(k_emission_seconds);
  wb::Object* parent = object().parent();
  EnableBalloonTestParticle::SetBalloonEmission(parent ? parent->find_child("balloon-test") : nullptr, false);
  co_await wb::wait_seconds(k_balloon_after);
  if (wb::Object* balloon = object().find_child(k_balloon)) balloon->set_active(true);
}
