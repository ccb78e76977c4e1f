#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace wb {

// Reads the text of a template attribute as a field value. Each parse returns an error text,
// empty on success; out is written only on success.
//   bool   "true" "false" "1" "0"
//   int    decimal, optional sign
//   float  decimal or exponent form
//   text   as written
//   Vec2   "x y", Vec3 "x y z" (blanks or commas between)
//   Color  "#RRGGBB", "#RRGGBBAA" or "r g b [a]" with components from 0 to 1
struct FieldCodec {
  static std::string parse(std::string_view text, bool& out);
  static std::string parse(std::string_view text, int& out);
  static std::string parse(std::string_view text, float& out);
  static std::string parse(std::string_view text, std::string& out);
  static std::string parse(std::string_view text, Vec2& out);
  static std::string parse(std::string_view text, Vec3& out);
  static std::string parse(std::string_view text, Color& out);

  static std::string_view type_name(const bool*) { return "bool"; }
  static std::string_view type_name(const int*) { return "int"; }
  static std::string_view type_name(const float*) { return "float"; }
  static std::string_view type_name(const std::string*) { return "text"; }
  static std::string_view type_name(const Vec2*) { return "Vec2"; }
  static std::string_view type_name(const Vec3*) { return "Vec3"; }
  static std::string_view type_name(const Color*) { return "Color"; }
};

// True for the types FieldCodec reads.
template <class V>
concept PlainFieldValue = requires(std::string_view text, V& out) {
  { FieldCodec::parse(text, out) } -> std::same_as<std::string>;
};

} // namespace wb
