#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_property.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Object;

namespace detail {

enum TweenFlags : unsigned char {
  k_tween_backwards = 1, // the current cycle of a yoyo plays from the end value to the start value
  k_tween_unscaled = 2,  // advances on unscaled frame time
  k_tween_wide = 4,      // a vector value: its start and end live in TweenSlotExtras
  k_tween_yoyo = 8,      // every second cycle plays backwards
};

inline constexpr uint32_t k_no_lane = std::numeric_limits<uint32_t>::max();

// What the per-frame update reads and writes, one array per field and one entry per live tween, in
// the order the tweens were started (a tween's lane). The update streams the fields it needs for a
// block of tweens (times and rates, then eases, then values and targets) through vector code;
// nothing else is touched while a float tween waits for its delay, runs or turns to its next cycle.
// Lanes stay in start order: the tweens that leave are squeezed out at the end of an update.
struct TweenLanes {
  // 0..1 within the current cycle; while the delay runs, minus the seconds still to wait.
  std::vector<double> progress;
  std::vector<float> rate; // cycles per second: 1 / duration; 0 for a zero-length tween
  std::vector<float> from; // start and end of a float tween
  std::vector<float> to;
  std::vector<Ease> ease;
  std::vector<TweenState> state;
  std::vector<unsigned char> flags;
  std::vector<unsigned char> property; // index into the service's property table
  std::vector<int32_t> cycles_left;    // cycles still to come after the current one; -1: endless
  std::vector<void*> target;
  // The table's copy of the target's anchor flag (see Anchor): the update checks targets without
  // reaching into one allocation per target. The anchor, and so its flag, is kept by
  // TweenSlotExtras::anchor.
  std::vector<const unsigned char*> alive;
  std::vector<uint32_t> slot; // the pool slot (and so the handles) of each lane

  size_t size() const { return slot.size(); }
  size_t capacity() const { return slot.capacity(); }
  void reserve(size_t count);
  // A new lane at the end, with every field at its resting value.
  uint32_t push(uint32_t pool_slot);
  // Moves lane from into lane to (to < from), for squeezing out the lanes that left.
  void move(size_t from_lane, size_t to_lane);
  void truncate(size_t count);
};

// What a tween needs only when it starts, ends or is looked up, and the values of vector tweens; one
// per pool slot, which handles name, so that it stays in place while lanes are squeezed.
struct TweenSlotExtras {
  std::shared_ptr<Anchor> anchor;
  const Object* owner = nullptr; // the object the target is or belongs to, for kills by object
  TweenValue start;
  TweenValue end;
  RotateMode rotate = RotateMode::Shortest;
  uint32_t generation = 0;
  uint32_t lane = k_no_lane; // the tween's lane while it is live
  std::string tag;
  std::function<void()> on_complete;
};

} // namespace detail

} // namespace wb
