#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace wb {

class Object;

// The kinds of value that travel through bound operations: the argument of an operation called
// by name, a notice's value, a constant written in a template.
enum class ValueKind { None, Bool, Int, Float, Text, Vec2, Object };

// One such value. Object values are weak handles, so a stored constant never dangles.
using ClassValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, Ref<Object>>;

std::string_view value_kind_name(ValueKind kind);
ValueKind kind_of(const ClassValue& value);
// Numbers convert among bool, int and float; every other kind only to itself. Anything converts
// to None (an operation without argument ignores the value).
bool can_convert(ValueKind from, ValueKind to);

// The kind an operation parameter or a notice argument of type T carries; None if T is none of
// the supported types (such a notice offers no value to its bindings).
template <class T> constexpr ValueKind value_kind_of() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<U, int>)
    return ValueKind::Int;
  else if constexpr (std::is_same_v<U, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
    return ValueKind::Text;
  else if constexpr (std::is_same_v<U, Vec2>)
    return ValueKind::Vec2;
  else if constexpr (std::is_same_v<U, Object*> || std::is_same_v<U, Ref<Object>>)
    return ValueKind::Object;
  else
    return ValueKind::None;
}

// Wraps a notice argument as a ClassValue (monostate for unsupported types).
template <class T> ClassValue to_class_value(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::string_view>)
    return std::string(v);
  else if constexpr (std::is_same_v<U, Object*>)
    return v ? Ref<Object>(v) : Ref<Object>();
  else if constexpr (value_kind_of<U>() != ValueKind::None)
    return ClassValue(v);
  else
    return std::monostate{};
}

namespace detail {
double class_value_number(const ClassValue& v);
const std::string& class_value_text(const ClassValue& v);
} // namespace detail

// Reads a ClassValue as parameter type P, converting numbers; a value of another kind reads as
// P's default. Callers check can_convert first, when the binding is made.
template <class P> std::remove_cvref_t<P> from_class_value(const ClassValue& v) {
  using U = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<U, bool>)
    return detail::class_value_number(v) != 0.0;
  else if constexpr (std::is_same_v<U, int>)
    return static_cast<int>(detail::class_value_number(v));
  else if constexpr (std::is_same_v<U, float>)
    return static_cast<float>(detail::class_value_number(v));
  else if constexpr (std::is_same_v<U, std::string>)
    return detail::class_value_text(v);
  else if constexpr (std::is_same_v<U, std::string_view>)
    return std::string_view(detail::class_value_text(v));
  else if constexpr (std::is_same_v<U, Vec2>) {
    const Vec2* p = std::get_if<Vec2>(&v);
    return p ? *p : Vec2{};
  } else if constexpr (std::is_same_v<U, Ref<Object>>) {
    const Ref<Object>* p = std::get_if<Ref<Object>>(&v);
    return p ? *p : Ref<Object>();
  } else if constexpr (std::is_same_v<U, Object*>) {
    const Ref<Object>* p = std::get_if<Ref<Object>>(&v);
    return p ? p->get() : nullptr;
  } else {
    static_assert(value_kind_of<U>() != ValueKind::None, "unsupported parameter type for a bound operation");
  }
}

} // namespace wb
