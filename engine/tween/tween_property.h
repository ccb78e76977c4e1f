#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_value.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace wb {

// A tweenable property of a target type T with values of type V: how to read it and how to write
// it. This is how any layer adds what may be tweened, without the tween service knowing its types:
//
//   inline constexpr TweenProperty<Image, float> k_image_fill{
//       [](const Image& i) { return i.fill_amount(); },
//       [](Image& i, float v) { i.set_fill_amount(v); },
//       TweenClamp::ZeroToOne};
//   world.tweens().to<k_image_fill>(image, 1.0f, 0.2f); // getter and setter inlined into the update
//   world.tweens().to(image, k_image_fill, 1.0f, 0.2f);  // the same, through function pointers
//
// The compile-time form takes a property with static storage (a namespace-scope constexpr
// variable); the run-time form takes any property value.
//
// The target a caller names must expose anchor() (every Object and Component does): the service
// checks it before every write, so a destroyed target ends its tweens. The caller names T itself,
// except for properties of a transform, which are named by their object (see TweenTarget). V is any type with
// TweenValueTraits (float, Vec2, Vec3). The service keeps its own copy of each adapter, so it need not outlive the
// tweens. A single-axis property should read the whole vector in its setter and write back only its axis.
template <class T, class V> struct TweenProperty {
  using Target = T;
  using Value = V;
  using Getter = V (*)(const T&);
  using Setter = void (*)(T&, V);

  Getter get = nullptr;
  Setter set = nullptr;
  TweenClamp clamp = TweenClamp::None;
  TweenValueKind kind = TweenValueKind::Plain;
};

// What a caller names to tween a property of T, and where the writes then go: T itself, except that
// a transform, or one of its vectors in the table of transforms, is named by its object, whose anchor
// and kills stand for it.
template <class T> struct TweenTarget {
  using Named = T;
  static T& reach(T& named) { return named; }
};
template <> struct TweenTarget<Transform> {
  using Named = Object;
  static Transform& reach(Object& named) { return named.transform(); }
};
template <TransformField F> struct TweenTarget<TransformCell<F>> {
  using Named = Object;
  static TransformCell<F>& reach(Object& named) { return named.transform().cell<F>(); }
};

namespace detail {

enum class TweenState : unsigned char { Free, Waiting, Running, Dead };

// Consecutive running float tweens on one property, for one call that writes them all. From the
// first lane on, every lane that is fast (see the update) and names the same property is written,
// up to limit lanes: each gets its value unless it has been killed meanwhile (it is then no longer
// running) or its target has gone, in which case it is marked dead. The target array may be read
// up to ahead entries on, for asking for the targets early.
//
// The targets' flags are read only where one may have gone: once any anchor has been destroyed since
// the count alive_at, at which all of them were known to be alive (see AnchorFlags).
struct TweenRun {
  void* const* target;
  const unsigned char* const* alive;
  const float* value;
  const unsigned char* fast;
  const unsigned char* property;
  TweenState* state;
  size_t limit;
  size_t ahead;
  unsigned char property_index;
  bool prefetch;
  uint64_t alive_at;
  bool* gone; // set when a target had gone
};

// Targets are scattered over the heap, and with many tweens reaching each one's property is a cache
// miss. Asking for them a few dozen tweens ahead lets those misses overlap.
inline constexpr size_t k_tween_prefetch_distance = 96;

// Asks for the bytes a tween reads and writes in its target: its first bytes, up to two cache lines.
template <class T> inline void prefetch_target(void* target) {
  const char* first = static_cast<const char*>(target);
  const size_t size = sizeof(T) <= 64 ? sizeof(T) : 65;
  __builtin_prefetch(first, 1);
  __builtin_prefetch(first + size - 1, 1);
}

// The run's arrays are taken into locals first: the writes through the targets could otherwise
// alias the run's own fields, which would then be read again for every lane.
template <bool Prefetch, class T, class Set> size_t write_float_lanes(const TweenRun& r, Set set) {
  void* const* __restrict target = r.target;
  const unsigned char* const* __restrict alive = r.alive;
  const float* __restrict value = r.value;
  const unsigned char* __restrict fast = r.fast;
  const unsigned char* __restrict property = r.property;
  TweenState* __restrict state = r.state;
  const size_t limit = r.limit, ahead = r.ahead;
  const unsigned char own = r.property_index;
  const uint64_t alive_at = r.alive_at;
  bool gone = false;
  size_t k = 0;
  for (; k < limit; ++k) {
    if (!fast[k] || property[k] != own) break;
    if constexpr (Prefetch) {
      if (const size_t a = k + k_tween_prefetch_distance; a < ahead) prefetch_target<T>(target[a]);
    }
    if (state[k] != TweenState::Running) continue;
    if (AnchorFlags::destroyed_count() != alive_at && !*alive[k]) {
      state[k] = TweenState::Dead;
      gone = true;
      continue;
    }
    set(*static_cast<T*>(target[k]), value[k]);
  }
  if (gone) *r.gone = true;
  return k;
}

// Writes a run with set inlined; returns how many lanes it took.
template <class T, class Set> size_t write_float_run(const TweenRun& r, Set set) {
  return r.prefetch ? write_float_lanes<true, T>(r, set) : write_float_lanes<false, T>(r, set);
}

// A property with its types erased, as the service stores it: trampolines that restore the types,
// and for properties given at run time the user's getter and setter as plain function pointers.
struct ErasedTweenProperty;
using ErasedFn = void (*)();
using TweenRead = TweenValue (*)(const void* target, const ErasedTweenProperty& self);
// Writes the value eased e of the way from one value to another; the interpolation happens in the
// trampoline, in the property's own value type, so that nothing wider than it is computed or copied.
using TweenWrite = void (*)(void* target, const ErasedTweenProperty& self, const TweenValue& from, const TweenValue& to,
                            float e);
// The same for float properties, with the values as they are kept for the per-frame update.
using TweenWriteFloat = void (*)(void* target, const ErasedTweenProperty& self, float from, float to, float e);
using TweenWriteRun = size_t (*)(const ErasedTweenProperty& self, const TweenRun& run);

struct ErasedTweenProperty {
  TweenRead read = nullptr;
  TweenWrite write = nullptr;
  TweenWriteFloat write_float = nullptr; // float properties only
  TweenWriteRun write_run = nullptr;     // float properties only
  ErasedFn get = nullptr;
  ErasedFn set = nullptr;
  int size = 1;
  TweenClamp clamp = TweenClamp::None;
  TweenValueKind kind = TweenValueKind::Plain;

  friend bool operator==(const ErasedTweenProperty&, const ErasedTweenProperty&) = default;
};

// A property given at run time: its getter and setter are called through the erased pointers.
template <class T, class V> struct DynamicTweenAccess {
  static TweenValue read(const void* target, const ErasedTweenProperty& self) {
    auto getter = reinterpret_cast<typename TweenProperty<T, V>::Getter>(self.get);
    return TweenValueTraits<V>::pack(getter(*static_cast<const T*>(target)));
  }
  static void write(void* target, const ErasedTweenProperty& self, const TweenValue& from, const TweenValue& to,
                    float e) {
    auto setter = reinterpret_cast<typename TweenProperty<T, V>::Setter>(self.set);
    setter(*static_cast<T*>(target), TweenValueTraits<V>::lerp(from, to, e));
  }
  static void write_float(void* target, const ErasedTweenProperty& self, float from, float to, float e) {
    if constexpr (std::is_same_v<V, float>) {
      auto setter = reinterpret_cast<typename TweenProperty<T, V>::Setter>(self.set);
      setter(*static_cast<T*>(target), from + (to - from) * e);
    }
  }
  static size_t write_run(const ErasedTweenProperty& self, const TweenRun& run) {
    auto setter = reinterpret_cast<typename TweenProperty<T, V>::Setter>(self.set);
    if constexpr (std::is_same_v<V, float>) return write_float_run<T>(run, setter);
    return 0;
  }
  static ErasedTweenProperty erase(const TweenProperty<T, V>& p) {
    return {&read,
            &write,
            std::is_same_v<V, float> ? &write_float : nullptr,
            std::is_same_v<V, float> ? &write_run : nullptr,
            reinterpret_cast<ErasedFn>(p.get),
            reinterpret_cast<ErasedFn>(p.set),
            TweenValueTraits<V>::size,
            p.clamp,
            p.kind};
  }
};

// A property known at compile time: its getter and setter are inlined into the trampolines, which
// saves the update an indirect call per tween.
template <const auto& P> struct StaticTweenAccess {
  using T = typename std::remove_cvref_t<decltype(P)>::Target;
  using V = typename std::remove_cvref_t<decltype(P)>::Value;

  static TweenValue read(const void* target, const ErasedTweenProperty&) {
    return TweenValueTraits<V>::pack(P.get(*static_cast<const T*>(target)));
  }
  static void write(void* target, const ErasedTweenProperty&, const TweenValue& from, const TweenValue& to, float e) {
    P.set(*static_cast<T*>(target), TweenValueTraits<V>::lerp(from, to, e));
  }
  static void write_float(void* target, const ErasedTweenProperty&, float from, float to, float e) {
    if constexpr (std::is_same_v<V, float>) P.set(*static_cast<T*>(target), from + (to - from) * e);
  }
  static size_t write_run(const ErasedTweenProperty&, const TweenRun& run) {
    if constexpr (std::is_same_v<V, float>) return write_float_run<T>(run, [](T& t, float v) { P.set(t, v); });
    return 0;
  }
  static constexpr ErasedTweenProperty record{&read,
                                              &write,
                                              std::is_same_v<V, float> ? &write_float : nullptr,
                                              std::is_same_v<V, float> ? &write_run : nullptr,
                                              nullptr,
                                              nullptr,
                                              TweenValueTraits<V>::size,
                                              P.clamp,
                                              P.kind};
};

} // namespace detail

} // namespace wb
