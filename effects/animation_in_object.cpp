#include "effects/animation_in_object.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

namespace {
constexpr const char* k_sequence = "CommonAnimation";
}

void AnimationInObject::on_enable() { start_sequence(k_sequence, CommonAnimation()); }

void AnimationInObject::on_disable() {
  // Deactivating the object has ended the sequence already; disabling only this component has
  // not, and a sequence left waiting would start a second pair of loops beside the next one.
  stop_sequence(k_sequence);
  // Before the first look-up there is nothing of ours to stop.
  if (wb::RectTransform* rect = thisRectTransform.get()) world().tweens().kill(rect->object(), wb::TweenKill::Stop);
}

wb::Sequence AnimationInObject::CommonAnimation() {
  if (SetDelay > 0.0f) co_await wb::wait_seconds(SetDelay);
  thisRectTransform = wb::Ref<wb::RectTransform>(object().get_component<wb::RectTransform>());
  wb::RectTransform* rect = thisRectTransform.get();
  if (!rect) {
    if (MoveYPosition > 0.0f || RotateZValue > 0.0f)
      wb::log_warning("AnimationInObject on '{}': no rectangle transform to animate", object().path());
    co_return;
  }
  wb::TweenService& tweens = world().tweens();
  wb::Object& target = rect->object();
  if (MoveYPosition > 0.0f)
    tweens.scale_axis(target, wb::Axis::Y, MoveYPosition, AnimationTime)
        .loops(-1, wb::LoopType::Yoyo)
        .ease(wb::Ease::Linear);
  if (RotateZValue > 0.0f)
    tweens.rotate_world(target, {0.0f, 0.0f, RotateZValue}, AnimationTime)
        .loops(-1, wb::LoopType::Yoyo)
        .ease(wb::Ease::Linear);
}

void AnimationInObject::bind(wb::ClassBinder<AnimationInObject>& c) {
  c.field("MoveYPosition", &AnimationInObject::MoveYPosition);
  c.field("RotateZValue", &AnimationInObject::RotateZValue);
  c.field("SetDelay", &AnimationInObject::SetDelay);
  c.field("AnimationTime", &AnimationInObject::AnimationTime);
  // Declared so that a copy of the object re-points it at the copy's own rectangle.
  c.field("thisRectTransform", &AnimationInObject::thisRectTransform);
}
