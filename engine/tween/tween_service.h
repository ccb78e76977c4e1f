#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_property.h"
#include "engine/tween/tween_slot.h"

#include <cstdint>
#include <deque>
#include <functional>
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
// Tweens live in one contiguous pool whose slots are reused, so after warm-up neither starting a
// tween nor a frame's update allocates (a tag that fits the small-string buffer and a completion
// step whose captures fit std::function's small buffer keep it that way).
class TweenService {
public:
  TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Frame phase, called by the world.
  void update(float delta, float unscaled_delta);

  // The ease of tweens that name none, taken when each tween is created.
  Ease default_ease() const { return m_default_ease; }
  void set_default_ease(Ease ease) { m_default_ease = ease; }

  // Tweens property of target to end over duration seconds. Any layer may define properties of its
  // own types (see TweenProperty); a property known at compile time is the faster form.
  template <const auto& Property> Tween to(typename detail::StaticTweenAccess<Property>::T& target,
                                           typename detail::StaticTweenAccess<Property>::V end, float duration) {
    using V = typename detail::StaticTweenAccess<Property>::V;
    if (!present(Property.get) || !present(Property.set)) return refuse_property();
    return start(static_cast<void*>(&target), target.anchor(), owner_of(target),
                 index_of(&detail::StaticTweenAccess<Property>::record), TweenValueTraits<V>::pack(end), duration);
  }
  template <class T, class V> Tween to(T& target, const TweenProperty<T, V>& property, V end, float duration) {
    if (!property.get || !property.set) return refuse_property();
    return start(static_cast<void*>(&target), target.anchor(), owner_of(target),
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
  // The slot of a handle whose tween is still waiting or running, else nullptr.
  detail::TweenSlot* live_slot(uint32_t slot, uint32_t generation);
  detail::TweenSlotExtras& extras(uint32_t slot) { return m_extras[slot]; }
  void kill_one(uint32_t slot, uint32_t generation, TweenKill how);

  // A run-time property's own copy, one per distinct property.
  const detail::ErasedTweenProperty* intern(const detail::ErasedTweenProperty& property);
  // The property's place in the table the slots refer to; -1 once the table is full.
  int index_of(const detail::ErasedTweenProperty* property);
  void write_now(const detail::TweenSlot& slot, const detail::TweenSlotExtras& extras, float e) const;
  void advance_slow(uint32_t index, float delta);
  void begin(detail::TweenSlot& slot, detail::TweenSlotExtras& extras);
  bool next_cycles(detail::TweenSlot& slot);
  void finish(uint32_t index);
  void kill_slot(uint32_t index, TweenKill how);
  template <class Match> size_t kill_where(TweenKill how, Match match);
  size_t kill_anchor(const detail::Anchor* id, TweenKill how);
  bool is_tweening_anchor(const detail::Anchor* id) const;
  void release_dead();

  // Each distinct property once; slots name them by their index in the table. The deque keeps the
  // run-time ones in place as it grows.
  std::deque<detail::ErasedTweenProperty> m_owned_properties;
  std::vector<const detail::ErasedTweenProperty*> m_property_table;
  int m_last_property = -1;
  std::vector<detail::TweenSlot> m_slots;
  std::vector<detail::TweenSlotExtras> m_extras;
  std::vector<uint32_t> m_free;
  // Slots of live tweens in the order they were started: tweens on the same property are written
  // in that order, so the latest one shows.
  std::vector<uint32_t> m_order;
  Ease m_default_ease = Ease::OutQuad;
  int m_depth = 0; // > 0 while the update, a kill or a completion step runs
  bool m_has_dead = false;
};

} // namespace wb
