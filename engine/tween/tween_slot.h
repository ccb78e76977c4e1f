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
  k_tween_wide = 4,      // a vector value: its start and end live in TweenSlotExtras
};

// What the per-frame update reads and writes for a running tween in the middle of a cycle, kept to
// 40 bytes so that tens of thousands of tweens stream through the cache quickly. A float tween
// (the most common kind by far) has its start and end here; everything needed only when a tween
// starts, turns to its next cycle or ends lives in TweenSlotExtras.
struct TweenSlot {
  void* target = nullptr;
  const Anchor* alive = nullptr; // the target's anchor, owned by TweenSlotExtras::anchor
  double progress = 0.0;         // 0..1 within the current cycle
  float rate = 0.0f;             // cycles per second: 1 / duration
  float from = 0.0f;             // start and end of a float tween
  float to = 0.0f;
  unsigned char property = 0; // index into the service's property table
  Ease ease = Ease::OutQuad;
  TweenState state = TweenState::Free;
  unsigned char flags = 0;
};
static_assert(sizeof(TweenSlot) == 40);

// What a tween needs only when it starts, ends, turns to its next cycle or is looked up, and the
// values of vector tweens.
struct TweenSlotExtras {
  std::shared_ptr<Anchor> anchor;
  const Object* owner = nullptr; // the object the target is or belongs to, for kills by object
  TweenValue start;
  TweenValue end;
  double wait = 0.0; // seconds of delay still to run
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
