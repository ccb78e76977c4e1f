#pragma once

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/notice_binding.h"

#include <optional>
#include <string>
#include <vector>

namespace wb {

// A template as loaded: the object tree with every name already looked up in the class registry
// and every value already read, so that instantiating it only builds objects and writes values.
// Lines point into the template's file for messages.
struct TemplateNode {
  struct Field {
    const FieldInfo* field = nullptr;
    CompiledField value;
    int line = 0;
    // The value as written, for a translatable field: what is looked up in the catalogue.
    std::string translatable_text;
  };
  struct Binding {
    const NoticeInfo* notice = nullptr;
    std::string target_path; // "." for the template's root
    std::string class_name, method_name;
    const ClassInfo* target_class = nullptr;
    const MethodInfo* method = nullptr;
    BindingArgument argument = BindingArgument::None;
    ClassValue constant;
    bool self = false; // the constant is the control's own object
    int line = 0;
  };
  struct Component {
    const ClassInfo* info = nullptr;
    std::vector<Field> fields;
    std::vector<Binding> bindings;
    int line = 0;
  };

  std::string name;
  bool active = true;
  // Whether its translatable texts are shown in the user's language; an object's children
  // inherit it (translate="false" keeps a screen in the language it is written in).
  bool translated = true;
  std::optional<Vec3> position, rotation, scale;
  std::vector<Component> components;
  std::vector<TemplateNode> children;
  int line = 0;

  // The node at a "/"-separated path of names below this one ("." is this one), first match at
  // each step as Object::find_child finds it; nullptr if there is none.
  const TemplateNode* find(std::string_view path) const;
  size_t object_count() const;
};

} // namespace wb
