#pragma once

#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// Removes its object 2 x Delay seconds after each activation: given back to the particle pool
// (which waits the second Delay while the object plays on under the pool's root), or destroyed.
class DestroyObject : public wb::Registered<DestroyObject> {
public:
  float Delay = 0.0f;
  bool despawn = true;

  static void bind(wb::ClassBinder<DestroyObject>& c);

protected:
  void on_enable() override;

private:
  wb::Sequence DespawnObject();
};
