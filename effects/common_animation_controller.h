#pragma once

#include "app/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registered.h"

// The shared motion recipes that give every screen the same physical feel: a pressed button
// squashes and springs back, a logo pops, a question rocks. Each recipe starts its tweens on the
// given object and returns at once; the tweens run on and end by themselves. No recipe stops
// tweens already running on the object, so two calls in quick succession both run.
//
// The recipes assume the object rests at scale 1, rotation 0 and local height 0, and tween back
// to those values at their end (the press animation leaves the depth scale at 0.96; the text fade
// leaves the text opaque). A null or destroyed object starts nothing.
//
//   CommonAnimationController::Instance()->Object_Scale_Animation(&button.object(), 0);
class CommonAnimationController
    : public wb::Registered<CommonAnimationController, Singleton<CommonAnimationController>> {
public:
  // The press animation of every button: a uniform squash to 0.96, then a spring back that is
  // taller than wide; over SetDelay + 0.3 seconds after the call, at exactly 1 in width and height.
  void Object_Scale_Animation(wb::Object* thisTransform, float SetDelay = 0.0f);
  // A pop: swell to 1.15, dip to 0.95, settle at 1 (0.6 seconds, cubic ease-in).
  void GameLogo_Animation(wb::Object* thisTransform);
  // A hop of 20 units with a swell and a wobble (0.87 seconds).
  void Object_Shake_Move_Rotate_Animation(wb::Object* thisTransform);
  // A swell with a wobble (0.45 seconds).
  void Object_Shake_Rotate_Animation(wb::Object* thisTransform);
  // The object's text fades in to opaque while it swells (0.6 seconds); the object must carry a Text.
  void Text_Object_Scale_Fading_Animation(wb::Object* thisTransform);
  // After SetDelay, a rise of 5 units with a swell and a rocking tilt (SetDelay + 0.6 seconds).
  void Object_Question_Shake_Animation(wb::Object* thisTransform, float SetDelay = 0.0f);

  // The rest scale and rotation the recipes return to; constants of the code, not set by scenes.
  wb::Vec3 Vector3One{1.0f, 1.0f, 1.0f};
  wb::Vec3 Vector3Zero{0.0f, 0.0f, 0.0f};

  static void bind(wb::ClassBinder<CommonAnimationController>& c);

protected:
  // Initialises the world's tween service with the service's own default settings.
  void on_start() override;
};
