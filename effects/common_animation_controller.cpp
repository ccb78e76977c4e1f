#include "effects/common_animation_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

#include <algorithm>

// Every "then" of a recipe is a tween started with the call and held back by a delay that ends
// the moment its predecessor ends, not a tween started from its predecessor's completion step. A
// tween started by a completion step counts from the frame in which that step ran, so each link
// of a chain would lose the rest of that frame and the press animation would end a frame late.
// Held back by a delay, a step begins in the same frame as its predecessor ends, uses what is
// left of that frame, and reads its start value after its predecessor has written its end value
// (tweens of one property are written in the order they were started).

namespace {

using wb::Axis;
using wb::Ease;
using wb::Vec3;

constexpr Vec3 uniform(float s) { return {s, s, s}; }
constexpr Vec3 flat(float s) { return {s, s, 1.0f}; }
constexpr Vec3 tilt(float degrees) { return {0.0f, 0.0f, degrees}; }

// The tweens of a live target, or nullptr (with a warning for a missing one).
wb::TweenService* tweens_of(wb::Object* target, const char* recipe) {
  if (!target) {
    wb::log_warning("{}: no object to animate", recipe);
    return nullptr;
  }
  if (target->is_destroyed()) return nullptr;
  return &target->world().tweens();
}

} // namespace

void CommonAnimationController::on_start() {
  // The service's one setting is the ease of steps that name none; its own default is the
  // quadratic ease-out, and this controller adds no options of its own.
  world().tweens().set_default_ease(Ease::OutQuad);
}

void CommonAnimationController::Object_Scale_Animation(wb::Object* thisTransform, float SetDelay) {
  wb::TweenService* tweens = tweens_of(thisTransform, "Object_Scale_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  const float SpeedMultiplayer = 1.0f;
  const float squash = std::max(0.0f, SetDelay);
  const float spring = squash + 0.05f * SpeedMultiplayer;
  tweens->scale(t, uniform(0.96f), 0.05f * SpeedMultiplayer).delay(squash);
  // Both spring-back chains take 0.25 seconds; height settles later than width.
  tweens->scale_axis(t, Axis::Y, 1.1f, 0.07f * SpeedMultiplayer).delay(spring);
  tweens->scale_axis(t, Axis::Y, 1.0f, 0.18f * SpeedMultiplayer).delay(spring + 0.07f * SpeedMultiplayer);
  tweens->scale_axis(t, Axis::X, 1.07f, 0.15f * SpeedMultiplayer).delay(spring);
  tweens->scale_axis(t, Axis::X, 1.0f, 0.1f * SpeedMultiplayer).delay(spring + 0.15f * SpeedMultiplayer);
}

void CommonAnimationController::GameLogo_Animation(wb::Object* thisTransform) {
  wb::TweenService* tweens = tweens_of(thisTransform, "GameLogo_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  const float SpeedMultiplayer = 0.8f;
  const float swell = 0.5f * SpeedMultiplayer;
  const float dip = 0.15f * SpeedMultiplayer;
  const float settle = 0.1f * SpeedMultiplayer;
  tweens->scale(t, uniform(1.15f), swell).ease(Ease::InCubic);
  tweens->scale(t, uniform(0.95f), dip).ease(Ease::InCubic).delay(swell);
  tweens->scale(t, Vector3One, settle).ease(Ease::InCubic).delay(swell + dip);
}

void CommonAnimationController::Object_Shake_Move_Rotate_Animation(wb::Object* thisTransform) {
  wb::TweenService* tweens = tweens_of(thisTransform, "Object_Shake_Move_Rotate_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  const float SpeedMultiplayer = 1.0f;
  const float first_tilt = 0.2f * SpeedMultiplayer;
  const float second_tilt = first_tilt + 0.11f * SpeedMultiplayer;
  const float settle = second_tilt + 0.11f * SpeedMultiplayer;
  const float land = settle + 0.1f * SpeedMultiplayer;
  tweens->move_local_axis(t, Axis::Y, 20.0f, 0.3f * SpeedMultiplayer).ease(Ease::InQuad);
  tweens->scale(t, flat(1.1f), 0.2f * SpeedMultiplayer);
  tweens->rotate_local(t, tilt(3.0f), 0.11f * SpeedMultiplayer).delay(first_tilt);
  tweens->rotate_local(t, tilt(-3.0f), 0.11f * SpeedMultiplayer).delay(second_tilt);
  tweens->rotate_local(t, Vector3Zero, 0.08f * SpeedMultiplayer).delay(settle);
  tweens->move_local_axis(t, Axis::Y, 0.0f, 0.35f * SpeedMultiplayer).ease(Ease::OutQuad).delay(land);
  tweens->scale(t, Vector3One, 0.35f * SpeedMultiplayer).delay(land);
}

void CommonAnimationController::Object_Shake_Rotate_Animation(wb::Object* thisTransform) {
  wb::TweenService* tweens = tweens_of(thisTransform, "Object_Shake_Rotate_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  const float first_tilt = 0.15f;
  const float second_tilt = first_tilt + 0.08f;
  const float settle = second_tilt + 0.07f;
  tweens->scale(t, flat(1.1f), 0.15f);
  tweens->rotate_local(t, tilt(3.0f), 0.08f).delay(first_tilt);
  tweens->rotate_local(t, tilt(-3.0f), 0.07f).delay(second_tilt);
  tweens->rotate_local(t, Vector3Zero, 0.05f).delay(settle);
  tweens->scale(t, Vector3One, 0.15f).delay(settle);
}

void CommonAnimationController::Text_Object_Scale_Fading_Animation(wb::Object* thisTransform) {
  wb::TweenService* tweens = tweens_of(thisTransform, "Text_Object_Scale_Fading_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  // Without a text there is nothing to fade; the swell still plays.
  if (wb::Text* text = t.get_component<wb::Text>())
    wb::tween_alpha(*text, 1.0f, 0.6f);
  else
    wb::log_warning("Text_Object_Scale_Fading_Animation: '{}' has no text to fade", t.path());
  const float shrink = 0.4f;
  tweens->scale(t, {1.1f, 1.2f, 1.0f}, shrink);
  tweens->scale(t, Vector3One, 0.2f).delay(shrink);
}

void CommonAnimationController::Object_Question_Shake_Animation(wb::Object* thisTransform, float SetDelay) {
  wb::TweenService* tweens = tweens_of(thisTransform, "Object_Question_Shake_Animation");
  if (!tweens) return;
  wb::Object& t = *thisTransform;
  const Vec3 VectorMins3 = tilt(-3.0f);
  const Vec3 VectorPlus3 = tilt(3.0f);
  const float start = std::max(0.0f, SetDelay);
  const float rock_back = start + 0.15f;
  const float rock_forth = rock_back + 0.15f;
  const float settle = rock_forth + 0.15f;
  // The near-instant tilt first: it has written -3 by the time the tilt to 3 reads its start.
  tweens->rotate_local(t, VectorMins3, 0.001f).delay(start);
  tweens->move_local_axis(t, Axis::Y, 5.0f, 0.15f).delay(start);
  tweens->scale(t, flat(1.07f), 0.23f).delay(start);
  tweens->rotate_local(t, VectorPlus3, 0.15f).delay(start);
  tweens->rotate_local(t, VectorMins3, 0.15f).delay(rock_back);
  tweens->rotate_local(t, VectorPlus3, 0.15f).delay(rock_forth);
  tweens->rotate_local(t, Vector3Zero, 0.15f).delay(settle);
  tweens->scale(t, Vector3One, 0.15f).delay(settle);
  tweens->move_local_axis(t, Axis::Y, 0.0f, 0.15f).delay(settle);
}

void CommonAnimationController::bind(wb::ClassBinder<CommonAnimationController>& c) {
  // Scene controls and animation events may start the one-argument recipes by name; the two
  // with a delay take two arguments, which a bound operation cannot.
  c.method("GameLogo_Animation", &CommonAnimationController::GameLogo_Animation);
  c.method("Object_Shake_Move_Rotate_Animation", &CommonAnimationController::Object_Shake_Move_Rotate_Animation);
  c.method("Object_Shake_Rotate_Animation", &CommonAnimationController::Object_Shake_Rotate_Animation);
  c.method("Text_Object_Scale_Fading_Animation", &CommonAnimationController::Text_Object_Scale_Fading_Animation);
}
