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
  k_tween_yoyo = 8,      // every second cycle plays backwards
};

// What the per-frame update reads and writes for a tween, kept small so that tens of thousands of
// tweens stream through the cache quickly; nothing outside it is touched while a float tween waits
// for its delay, runs or turns to its next cycle. Everything needed only when a tween starts or ends,
// and the values of vector tweens, live in TweenSlotExtras.
struct TweenSlot {
  void* target = nullptr;
  const Anchor* alive = nullptr; // the target's anchor, owned by TweenSlotExtras::anchor
  // 0..1 within the current cycle; while the delay runs, minus the seconds still to wait.
  double progress = 0.0;
  float rate = 0.0f; // cycles per second: 1 / duration; 0 for a zero-length tween
  float from = 0.0f; // start and end of a float tween
  float to = 0.0f;
  int32_t cycles_left = 0;    // cycles still to come after the current one; -1: endless
  unsigned char property = 0; // index into the service's property table
  Ease ease = Ease::OutQuad;
  TweenState state = TweenState::Free;
  unsigned char flags = 0;
};
static_assert(sizeof(TweenSlot) == 48);

// What a tween needs only when it starts, ends or is looked up, and the values of vector tweens.
struct TweenSlotExtras {
  std::shared_ptr<Anchor> anchor;
  const Object* owner = nullptr; // the object the target is or belongs to, for kills by object
  TweenValue start;
  TweenValue end;
  RotateMode rotate = RotateMode::Shortest;
  uint32_t generation = 0;
  std::string tag;
  std::function<void()> on_complete;
};

} // namespace detail

} // namespace wb
