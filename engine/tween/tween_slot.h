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

// What the per-frame update reads and writes for every tween, kept small and together so that
// tens of thousands of them stream through the cache. Everything else lives in TweenSlotExtras.
struct TweenSlot {
  void* target = nullptr;
  const Anchor* alive = nullptr; // the target's anchor, owned by TweenSlotExtras::anchor
  TweenWrite write = nullptr;
  ErasedFn set = nullptr;
  TweenValue start;
  TweenValue end;
  // Seconds into the current cycle; negative while the delay runs.
  double time = 0.0;
  float duration = 0.0f;
  int32_t loops = 1; // -1: endless
  int32_t loop = 0;  // the current cycle (for endless tweens only its parity is kept)
  Ease ease = Ease::OutQuad;
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate = RotateMode::Shortest;
  TweenClock clock = TweenClock::Scaled;
  TweenState state = TweenState::Free;
  TweenValueKind kind = TweenValueKind::Plain;
  unsigned char size = 1;
};

// What a tween needs only when it starts, ends or is looked up.
struct TweenSlotExtras {
  std::shared_ptr<Anchor> anchor;
  const Object* owner = nullptr; // the object the target is or belongs to, for kills by object
  TweenRead read = nullptr;
  ErasedFn get = nullptr;
  uint32_t generation = 0;
  std::string tag;
  std::function<void()> on_complete;
};

} // namespace detail

} // namespace wb
