/*
 * Maps template names and dynamic types to class descriptions, and uses them to create components
 * and to connect notices to operations. A binding is checked completely before it is added, so a
 * failure returns a text and leaves the notice unchanged.
 */
#include "engine/core/class_registry.h"

#include "engine/core/component.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/notice.h"

namespace wb {

// Repeating the same name and class is silent; only a different class under a taken name warns and
// replaces. One class may have several names, all leading to the same ClassInfo.
void ClassRegistry::add_info(std::string_view name, std::type_index type, const ClassInfo& info) {
  auto [it, inserted] = m_by_name.try_emplace(std::string(name), &info);
  if (!inserted && it->second != &info) {
    log_warning("class registry: '{}' registered twice; the later class replaces the earlier", name);
    it->second = &info;
  }
  m_by_type[type] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = m_by_name.find(name);
  return it == m_by_name.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(const Component& component) const {
  auto it = m_by_type.find(typeid(component));
  return it == m_by_type.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, info] : m_by_name) out.push_back(name);
  return out;
}

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
  const ClassInfo* info = find(name);
  return info ? info->create() : nullptr;
}

// First finds the kind of value that would be passed, then compares it with the operation's
// parameter. A Float notice passed to an Int operation is accepted because numbers convert; a Text
// constant for it gives "takes int, not text". An argument offered to an operation without a
// parameter is refused rather than dropped.
std::string ClassRegistry::check_binding(ValueKind notice_value, const MethodInfo& method, BindingArgument argument,
                                         const ClassValue& constant) {
  ValueKind given = ValueKind::None;
  if (argument == BindingArgument::Value) {
    if (notice_value == ValueKind::None) return "the notice has no value to pass";
    given = notice_value;
  } else if (argument == BindingArgument::Constant) {
    given = kind_of(constant);
  }
  if (method.parameter == ValueKind::None) {
    if (argument != BindingArgument::None) return format("operation '{}' takes no argument", method.name);
    return {};
  }
  // Reached when no argument was asked for, or when the constant holds no value.
  if (given == ValueKind::None)
    return format("operation '{}' needs an argument ({})", method.name, value_kind_name(method.parameter));
  if (!can_convert(given, method.parameter))
    return format("operation '{}' takes {}, not {}", method.name, value_kind_name(method.parameter),
                  value_kind_name(given));
  return {};
}

std::string ClassRegistry::bind_notice(Component& control, std::string_view notice, Component& target,
                                       std::string_view method, BindingArgument argument, ClassValue constant) const {
  const ClassInfo* control_class = find(control);
  const ClassInfo* target_class = find(target);
  if (!control_class) return format("class {} is not registered", control.class_name());
  if (!target_class) return format("class {} is not registered", target.class_name());
  const NoticeInfo* n = control_class->notice(notice);
  if (!n) return format("class {} has no notice '{}'", control_class->name(), notice);
  const MethodInfo* m = target_class->method(method);
  if (!m) return format("class {} has no operation '{}'", target_class->name(), method);
  if (std::string error = check_binding(n->value, *m, argument, constant); !error.empty()) return error;
  // The binding keeps the pointer m, which relies on the ClassInfo staying unchanged after it is
  // built. The constant is moved only now, since the check above still reads it.
  n->access(control).add_binding({target.ref_as<Component>(), m, argument, std::move(constant)});
  return {};
}

} // namespace wb
