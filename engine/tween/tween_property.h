#pragma once

#include "engine/tween/tween_options.h"
#include "engine/tween/tween_value.h"

namespace wb {

// A tweenable property of a target type T with values of type V: how to read it and how to write
// it. This is how any layer adds what may be tweened, without the tween service knowing its types:
//
//   inline constexpr TweenProperty<Image, float> k_image_fill{
//       [](const Image& i) { return i.fill_amount(); },
//       [](Image& i, float v) { i.set_fill_amount(v); },
//       TweenClamp::ZeroToOne};
//   world.tweens().to(image, k_image_fill, 1.0f, 0.2f);
//
// T must expose anchor() (every Object and Component does): the service checks it before every
// write, so a destroyed target ends its tweens. V is any type with TweenValueTraits (float, Vec2,
// Vec3, Color). The adapter is copied into each tween, so it need not outlive them. A single-axis
// property should read the whole vector in its setter and write back only its axis.
template <class T, class V> struct TweenProperty {
  using Getter = V (*)(const T&);
  using Setter = void (*)(T&, V);

  Getter get = nullptr;
  Setter set = nullptr;
  TweenClamp clamp = TweenClamp::None;
  TweenValueKind kind = TweenValueKind::Plain;
};

namespace detail {

// A property with its types erased, as the service stores it. The user's getter and setter are kept
// as plain function pointers and called through these trampolines, which restore their types.
using ErasedFn = void (*)();
using TweenRead = void (*)(void* target, ErasedFn get, TweenValue& out);
using TweenWrite = void (*)(void* target, ErasedFn set, const TweenValue& value);

template <class T, class V> struct TweenTrampolines {
  static void read(void* target, ErasedFn get, TweenValue& out) {
    auto getter = reinterpret_cast<typename TweenProperty<T, V>::Getter>(get);
    out = TweenValueTraits<V>::pack(getter(*static_cast<const T*>(target)));
  }
  static void write(void* target, ErasedFn set, const TweenValue& value) {
    auto setter = reinterpret_cast<typename TweenProperty<T, V>::Setter>(set);
    setter(*static_cast<T*>(target), TweenValueTraits<V>::unpack(value));
  }
};

struct ErasedTweenProperty {
  TweenRead read = nullptr;
  TweenWrite write = nullptr;
  ErasedFn get = nullptr;
  ErasedFn set = nullptr;
  int size = 1;
  TweenClamp clamp = TweenClamp::None;
  TweenValueKind kind = TweenValueKind::Plain;
};

template <class T, class V> ErasedTweenProperty erase(const TweenProperty<T, V>& p) {
  return {&TweenTrampolines<T, V>::read, &TweenTrampolines<T, V>::write, reinterpret_cast<ErasedFn>(p.get),
          reinterpret_cast<ErasedFn>(p.set),  TweenValueTraits<V>::size,      p.clamp,
          p.kind};
}

} // namespace detail

} // namespace wb
