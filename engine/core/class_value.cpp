/*
 * Names the kinds of value a binding can carry, decides which convert into which, and reads
 * numbers and text out of a ClassValue.
 */
#include "engine/core/class_value.h"

namespace wb {

std::string_view value_kind_name(ValueKind kind) {
  switch (kind) {
  case ValueKind::None: return "nothing";
  case ValueKind::Bool: return "bool";
  case ValueKind::Int: return "int";
  case ValueKind::Float: return "float";
  case ValueKind::Text: return "text";
  case ValueKind::Vec2: return "Vec2";
  case ValueKind::Object: return "object";
  }
  return "?";
}

ValueKind kind_of(const ClassValue& value) {
  // The case numbers follow the order of the variant's alternatives, so reordering ClassValue
  // means changing them here too.
  switch (value.index()) {
  case 1: return ValueKind::Bool;
  case 2: return ValueKind::Int;
  case 3: return ValueKind::Float;
  case 4: return ValueKind::Text;
  case 5: return ValueKind::Vec2;
  case 6: return ValueKind::Object;
  default: return ValueKind::None;
  }
}

static bool is_number(ValueKind k) { return k == ValueKind::Bool || k == ValueKind::Int || k == ValueKind::Float; }

bool can_convert(ValueKind from, ValueKind to) {
  // A target of None accepts anything. Otherwise Bool, Int and Float convert among themselves,
  // while Text, Vec2 and Object match only their own kind.
  if (to == ValueKind::None || from == to) return true;
  return is_number(from) && is_number(to);
}

namespace detail {

double class_value_number(const ClassValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
  // Anything that is not a number reads as 0.
  return 0.0;
}

const std::string& class_value_text(const ClassValue& v) {
  // Static, so the returned reference outlives the call when v holds no text.
  static const std::string empty;
  auto* s = std::get_if<std::string>(&v);
  return s ? *s : empty;
}

} // namespace detail
} // namespace wb
