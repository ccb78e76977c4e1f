#pragma once

#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// Sends a pooled effect back to the particle pool once per use: by itself Delay seconds after the
// effect was handed out (unless the template switches that off), when every effect is cleared at
// once, or when the effect asks. The pool then waits Delay seconds more before taking it back, so
// the effect plays on meanwhile under the pool's root, away from the screen that showed it.
class ParticleDespawner : public wb::Registered<ParticleDespawner> {
public:
  float Delay = 0.0f;
  bool isAutomaticDespawner = true;
  // The return has been asked for during this use.
  bool isTransformDespawn = false;

  // Asks for the return once per use; later calls of the same use do nothing.
  void onParticleDespawner();

  static void bind(wb::ClassBinder<ParticleDespawner>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  wb::Sequence DespawnObject();
};
