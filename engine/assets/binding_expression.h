#pragma once

#include "engine/core/class_value.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wb {

// One operation call as a template writes it in a notice attribute:
//   onClick="ParentGateScript.pressKeyPadNumber(self)"
//   onClick="Panel/Dialog.close(); Sounds/Player.play('click')"
// "[path/]Class.operation(argument)": the path (relative to the template's root; none means the
// root) names the object that carries a component of Class. The argument is empty, "self" (the
// control's own object), "value" (the notice's value), a number, true/false, or quoted text.
struct BindingExpression {
  enum class Argument { None, Self, Value, Constant };

  std::string target_path = ".";
  std::string class_name;
  std::string method;
  Argument argument = Argument::None;
  ClassValue constant;

  // The calls of an attribute, separated by ";". Returns an error text, empty on success.
  static std::string parse_list(std::string_view text, std::vector<BindingExpression>& out);
  static std::string parse(std::string_view text, BindingExpression& out);
};

} // namespace wb
