#pragma once

#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"
#include "engine/ui/rect_transform.h"

// An endless idle motion of the object that carries it: a vertical stretch, a tilt, or both,
// starting SetDelay seconds after each activation. Both loops go back and forth (linear) over
// AnimationTime per half cycle, so with both values set the object stretches and tilts in step.
// A value of 0 or less switches its loop off. Deactivation stops the loops where they stand;
// the next activation starts the delay and the loops afresh from there.
class AnimationInObject : public wb::Registered<AnimationInObject> {
public:
  float MoveYPosition = 0.0f; // end value of the looping y scale
  float RotateZValue = 0.0f;  // end value, in degrees, of the looping rotation about z
  float SetDelay = 0.0f;      // seconds between activation and the start of the loops
  float AnimationTime = 0.0f; // seconds of one half cycle of both loops
  // The object's own rectangle, looked up when the loops start: the loops' target, and whose
  // tweens deactivation kills.
  wb::Ref<wb::RectTransform> thisRectTransform;

  static void bind(wb::ClassBinder<AnimationInObject>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  wb::Sequence CommonAnimation();
};
