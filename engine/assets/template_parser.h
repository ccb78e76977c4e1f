#pragma once

#include "engine/assets/template_node.h"
#include "engine/core/result.h"

#include <string>
#include <string_view>

namespace wb {

class ClassRegistry;

// Reads a template's XML into a TemplateNode tree, looking every class, field, notice and
// operation up in the registry and every value and path up at once, so that a template that loads
// cannot fail later for its own sake:
//
//   <Object name="Gate" active="true" position="0 0 0" rotation="0 0 0" scale="1 1 1">
//     <Image sprite="ui/panel" color="#000000"/>          (a component: attributes are fields)
//     <Button onClick="Gate.press(self)"/>                (and notices, bound to operations)
//     <Object name="Child">...</Object>
//   </Object>
//
// Errors carry the file's name and the line at fault. default_name names a root without "name".
class TemplateParser {
public:
  TemplateParser(const ClassRegistry& registry, std::string file) : m_registry(&registry), m_file(std::move(file)) {}

  Result<TemplateNode> parse(std::string_view text, std::string_view default_name);

private:
  const ClassRegistry* m_registry;
  std::string m_file;
};

} // namespace wb
