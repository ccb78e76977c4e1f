#pragma once

#include "engine/tween/tween_options.h"
#include "engine/tween/tween_value.h"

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
// T must expose anchor() (every Object and Component does): the service checks it before every
// write, so a destroyed target ends its tweens. V is any type with TweenValueTraits (float, Vec2,
// Vec3). The service keeps its own copy of each adapter, so it need not outlive the tweens. A
// single-axis property should read the whole vector in its setter and write back only its axis.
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

namespace detail {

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

struct ErasedTweenProperty {
  TweenRead read = nullptr;
  TweenWrite write = nullptr;
  TweenWriteFloat write_float = nullptr; // float properties only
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
  static ErasedTweenProperty erase(const TweenProperty<T, V>& p) {
    return {&read,
            &write,
            std::is_same_v<V, float> ? &write_float : nullptr,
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
  static constexpr ErasedTweenProperty record{&read,   &write,  std::is_same_v<V, float> ? &write_float : nullptr,
                                              nullptr, nullptr, TweenValueTraits<V>::size,
                                              P.clamp, P.kind};
};

} // namespace detail

} // namespace wb
