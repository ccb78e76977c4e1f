#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// The emitter of the balloon effect ("balloon-test"): eight seconds after the effect is handed
// out it asks its ParticleDespawner for the way back to the pool. When the pool takes it back its
// emission and that of its coloured children is switched on again, so that the next use emits
// from the start.
class EnableBalloonTestParticle : public wb::Registered<EnableBalloonTestParticle> {
public:
  static constexpr float k_request_seconds = 8.0f;

  // Switches the emission of balloonTest and of its children "balloon-orange", "balloon-violet"
  // and "balloon-yellow"; particles already emitted fly on. Missing emitters are skipped.
  static void SetBalloonEmission(wb::Object* balloonTest, bool emitting);

  static void bind(wb::ClassBinder<EnableBalloonTestParticle>&) {}

protected:
  void on_enable() override;
  void on_disable() override;

private:
  wb::Sequence BalloonDisable();
};
