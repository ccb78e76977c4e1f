#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_property.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace wb {

class Object;

namespace detail {

enum class TweenState : unsigned char { Free, Waiting, Running, Dead };

enum TweenFlags : unsigned char {
  k_tween_backwards = 1, // the current cycle of a yoyo plays from the end value to the start value
  k_tween_unscaled = 2,  // advances on unscaled frame time
};

// What the per-frame update reads and writes for a running tween in the middle of a cycle: one cache
// line, so that tens of thousands of tweens stream through the cache. Everything needed only when
// a tween starts, turns to its next cycle or ends lives in TweenSlotExtras.
struct alignas(64) TweenSlot {
  void* target = nullptr;
  const Anchor* alive = nullptr; // the target's anchor, owned by TweenSlotExtras::anchor
  const ErasedTweenProperty* property = nullptr;
  double progress = 0.0; // 0..1 within the current cycle
  float rate = 0.0f;     // cycles per second: 1 / duration
  TweenState state = TweenState::Free;
  Ease ease = Ease::OutQuad;
  unsigned char flags = 0;
  unsigned char size = 1;
  TweenValue start;
  TweenValue end;
};
static_assert(sizeof(TweenSlot) == 64);

// What a tween needs only when it starts, ends, turns to its next cycle or is looked up.
struct TweenSlotExtras {
  std::shared_ptr<Anchor> anchor;
  const Object* owner = nullptr; // the object the target is or belongs to, for kills by object
  double wait = 0.0;             // seconds of delay still to run
  float duration = 0.0f;
  int32_t loops = 1; // -1: endless
  int32_t loop = 0;  // the current cycle (for endless tweens only its parity is kept)
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate = RotateMode::Shortest;
  uint32_t generation = 0;
  std::string tag;
  std::function<void()> on_complete;
};

} // namespace detail

} // namespace wb
