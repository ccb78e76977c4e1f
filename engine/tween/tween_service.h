#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_lanes.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_property.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wb {

// Interpolated changes of properties over time, advanced once a frame by the world (after the
// delayed calls, before destruction). A tween:
// - writes nothing when it is created; after its delay it reads its start value and begins, using
//   what is left of that frame's time at once;
// - replays its cycles from that start value (restart) or alternately backwards (yoyo), and runs
//   its completion step once after the last cycle (an endless tween never completes);
// - checks its target before every write: a destroyed target ends its tweens without completion.
// Tweens created during the update (by completion steps) first advance on the next frame; tweens
// killed during the update are not written again and leave the pool at the end of that update.
//
// The fields the update reads live in contiguous arrays, one entry per tween in start order (see
// TweenLanes); the update takes them a block at a time, first the times, then the eases (each
// kind of ease over the block at once), then the writes. Handles name slots of a pool that are
// reused, so after warm-up neither starting a tween nor a frame's update allocates (a tag that fits the small-string
// buffer and a completion step whose captures fit std::function's small buffer keep it that way).
class TweenService {
public:
  TweenService();
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Frame phase, called by the world.
  void update(float delta, float unscaled_delta);

  // The ease of tweens that name none, taken when each tween is created.
  Ease default_ease() const { return m_default_ease; }
  void set_default_ease(Ease ease) { m_default_ease = ease; }

  // Tweens property of target to end over duration seconds. Any layer may define properties of its
  // own types (see TweenProperty); a property known at compile time is the faster form.
  template <const auto& Property>
  Tween to(typename TweenTarget<typename detail::StaticTweenAccess<Property>::T>::Named& target,
           typename detail::StaticTweenAccess<Property>::V end, float duration) {
    using T = typename detail::StaticTweenAccess<Property>::T;
    using V = typename detail::StaticTweenAccess<Property>::V;
    if (!present(Property.get) || !present(Property.set)) return refuse_property();
    return start(static_cast<void*>(&TweenTarget<T>::reach(target)), target.anchor(), owner_of(target),
                 index_of(&detail::StaticTweenAccess<Property>::record), TweenValueTraits<V>::pack(end), duration);
  }
  template <class T, class V> Tween to(typename TweenTarget<T>::Named& target, const TweenProperty<T, V>& property,
                                       std::type_identity_t<V> end, float duration) {
    if (!property.get || !property.set) return refuse_property();
    return start(static_cast<void*>(&TweenTarget<T>::reach(target)), target.anchor(), owner_of(target),
                 index_of(intern(detail::DynamicTweenAccess<T, V>::erase(property))), TweenValueTraits<V>::pack(end),
                 duration);
  }

  // The object properties.
  Tween scale(Object& target, Vec3 end, float duration);
  Tween scale_axis(Object& target, Axis axis, float end, float duration);
  Tween move_local(Object& target, Vec3 end, float duration);
  Tween move_local_axis(Object& target, Axis axis, float end, float duration);
  Tween move_world(Object& target, Vec3 end, float duration);
  Tween move_world_axis(Object& target, Axis axis, float end, float duration);
  Tween rotate_local(Object& target, Vec3 end, float duration);
  Tween rotate_world(Object& target, Vec3 end, float duration);

  // Kills every tween of a target (an object or a component) or carrying a tag; returns how many.
  size_t kill(const Object& target, TweenKill how = TweenKill::Stop, KillScope scope = KillScope::Target);
  size_t kill(const Component& target, TweenKill how = TweenKill::Stop);
  size_t kill_tag(std::string_view tag, TweenKill how = TweenKill::Stop);
  size_t kill_all(TweenKill how = TweenKill::Stop);

  bool is_tweening(const Object& target) const;
  bool is_tweening(const Component& target) const;
  // Tweens waiting for their delay or running.
  size_t active_count() const;
  // Makes room for this many tweens, so that even the first ones started allocate nothing.
  void reserve(size_t count);

private:
  friend class Tween;

  template <class F> static bool present(F function) { return function != nullptr; }
  template <class T> static const Object* owner_of(const T& target) {
    if constexpr (std::is_base_of_v<Object, T>)
      return &target;
    else if constexpr (std::is_base_of_v<Component, T>)
      return &target.object();
    else
      return nullptr;
  }

  class Guard;

  Tween start(void* target, const std::shared_ptr<detail::Anchor>& anchor, const Object* owner, int property,
              TweenValue end, float duration);
  static Tween refuse_property();
  uint32_t take_slot();
  // The lane of a handle whose tween is still waiting or running, else k_no_lane.
  uint32_t live_lane(uint32_t slot, uint32_t generation) const;
  detail::TweenSlotExtras& extras(uint32_t slot) { return m_extras[slot]; }
  // Called by a handle after it changed its tween: a tween of the update in progress whose time or
  // ease has been worked out ahead for its block gets them worked out again.
  void note_edit(uint32_t lane);
  void kill_one(uint32_t slot, uint32_t generation, TweenKill how);

  // A run-time property's own copy, one per distinct property.
  const detail::ErasedTweenProperty* intern(const detail::ErasedTweenProperty& property);
  // The property's place in the table the slots refer to; -1 once the table is full.
  int index_of(const detail::ErasedTweenProperty* property);
  struct Block;
  void plan_block(Block& block, size_t first, size_t count, float delta, float unscaled_delta);
  void ease_planned(Block& block, size_t from) const;
  size_t write_block(Block& block, float delta, float unscaled_delta);
  // Writes the run of fast lanes from entry from on; returns how many it wrote.
  size_t write_run(const Block& block, size_t from);
  void count_ease(Ease ease, int change);
  void set_ease(uint32_t lane, Ease ease);
  void write_now(uint32_t lane, float e) const;
  void advance_slow(uint32_t lane, float delta);
  // Whether an anchor has been destroyed since the targets of all live tweens were known alive.
  bool target_may_have_gone() const { return detail::AnchorFlags::destroyed_count() != m_alive_at; }
  void begin(uint32_t lane);
  bool next_cycles(uint32_t lane);
  void finish(uint32_t lane);
  void kill_lane(uint32_t lane, TweenKill how);
  template <class Match> size_t kill_where(TweenKill how, Match match);
  size_t kill_anchor(const detail::Anchor* id, TweenKill how);
  bool is_tweening_anchor(const detail::Anchor* id) const;
  void release_dead();

  // Each distinct property once; slots name them by their index in the table. The deque keeps the
  // run-time ones in place as it grows.
  std::deque<detail::ErasedTweenProperty> m_owned_properties;
  std::vector<const detail::ErasedTweenProperty*> m_property_table;
  int m_last_property = -1;
  // Live tweens in the order they were started: tweens on the same property are written in that
  // order, so the latest one shows.
  detail::TweenLanes m_lanes;
  std::vector<detail::TweenSlotExtras> m_extras; // by pool slot
  std::vector<uint32_t> m_free;
  std::unique_ptr<Block> m_block; // the update's scratch space for one block
  size_t m_updating = 0;          // while the update runs, how many lanes it advances
  uint64_t m_edits = 0;           // handle edits of tweens the update in progress advances
  // How many lanes use each kind of ease, and a bit for each kind in use.
  std::array<uint32_t, k_ease_count> m_ease_counts{};
  uint32_t m_ease_kinds = 0;
  Ease m_default_ease = Ease::OutQuad;
  int m_depth = 0; // > 0 while the update, a kill or a completion step runs
  bool m_has_dead = false;
  // The count of destroyed anchors at which the targets of all live tweens were last known to be
  // alive: while it holds, the update writes without reading their flags.
  uint64_t m_alive_at = detail::AnchorFlags::destroyed_count();
};

} // namespace wb
