/*
 * Turns template XML into a TemplateNode tree in two passes made by one Reader. The first,
 * read_object, goes through the elements depth first and compiles field values and notice calls
 * against the registry. The second, check, needs the finished tree, because a path may name an
 * object that stands later in the text. A step that fails stores an error through fail and returns
 * false, and parse then returns that error in place of the tree.
 */
#include "engine/assets/template_parser.h"

#include "engine/assets/binding_expression.h"
#include "engine/assets/xml_limits.h"
#include "engine/core/class_registry.h"
#include "engine/core/field_codec.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace wb {

namespace {

constexpr std::string_view k_object = "Object";

// Walks one parsed document; the first fault ends the walk and is kept in m_error.
class Reader {
public:
  Reader(const ClassRegistry& registry, const std::string& file, std::string_view text)
      : m_registry(registry), m_file(file), m_text(text) {
    m_line_starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') m_line_starts.push_back(i + 1);
  }

  int line_at(ptrdiff_t offset) const {
    auto it = std::upper_bound(m_line_starts.begin(), m_line_starts.end(),
                               static_cast<size_t>(std::max<ptrdiff_t>(0, offset)));
    return static_cast<int>(it - m_line_starts.begin());
  }
  int line_of(const pugi::xml_node& node) const { return line_at(node.offset_debug()); }

  // pugixml keeps no offsets for attributes: find `name=` in the element's start tag.
  int line_of(const pugi::xml_node& node, const char* attribute) const {
    size_t from = static_cast<size_t>(std::max<ptrdiff_t>(0, node.offset_debug()));
    size_t end = m_text.find('>', from);
    std::string_view tag = m_text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    size_t length = std::strlen(attribute);
    for (size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
      size_t after = tag.find_first_not_of(" \t\r\n", at + length);
      // White space must come before the match, so a search for name skips the tail of rename; at
      // > 0 rules out the element's own name, where the tag text begins.
      bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
      if (starts && after != std::string_view::npos && tag[after] == '=')
        return line_at(static_cast<ptrdiff_t>(from + at));
    }
    return line_of(node);
  }

  bool fail(int line, std::string message) {
    if (!m_error) m_error = Error{m_file, line, std::move(message)};
    return false;
  }

  bool read_object(const pugi::xml_node& element, TemplateNode& node, std::string_view default_name);
  bool check(const TemplateNode& root, TemplateNode& node);

  std::optional<Error> m_error;

private:
  bool read_object_attributes(const pugi::xml_node& element, TemplateNode& node, std::string_view default_name);
  bool read_component(const pugi::xml_node& element, TemplateNode::Component& component);
  bool read_notice(const pugi::xml_node& element, const pugi::xml_attribute& attribute, const NoticeInfo& notice,
                   TemplateNode::Component& component);
  bool check_binding(const TemplateNode& root, TemplateNode::Binding& binding);

  const ClassRegistry& m_registry;
  const std::string& m_file;
  std::string_view m_text;
  std::vector<size_t> m_line_starts;
};

bool Reader::read_object_attributes(const pugi::xml_node& element, TemplateNode& node, std::string_view default_name) {
  node.name = std::string(default_name);
  bool named = false;
  for (const pugi::xml_attribute& a : element.attributes()) {
    std::string_view key = a.name();
    int line = line_of(element, a.name());
    std::string error;
    if (key == "name") {
      node.name = a.value();
      named = true;
    } else if (key == "active") {
      error = FieldCodec::parse(a.value(), node.active);
    } else if (key == "translate") {
      error = FieldCodec::parse(a.value(), node.translated);
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Vec3 v;
      error = FieldCodec::parse(a.value(), v);
      (key == "position" ? node.position : key == "rotation" ? node.rotation : node.scale) = v;
    } else {
      return fail(line,
                  format("<Object> has no attribute '{}' (name, active, translate, position, rotation, scale)", key));
    }
    if (!error.empty()) return fail(line, format("attribute '{}' of <Object>: {}", key, error));
  }
  // Only the root can get a default name: nested objects are read with an empty one and must carry
  // the attribute. read_object sets node.line before this call.
  if (!named && default_name.empty()) return fail(node.line, "an <Object> needs a name");
  return true;
}

bool Reader::read_object(const pugi::xml_node& element, TemplateNode& node, std::string_view default_name) {
  node.line = line_of(element);
  if (!read_object_attributes(element, node, default_name)) return false;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (!trim(child.value()).empty()) return fail(line_of(child), "text is not allowed inside <Object>");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    if (child.name() == k_object) {
      TemplateNode& inner = node.children.emplace_back();
      // Set before the child's attributes are read, so that its own translate attribute can still
      // override the inherited value. Without one, the parent's setting passes on down the tree.
      inner.translated = node.translated;
      if (!read_object(child, inner, {})) return false;
      continue;
    }
    const ClassInfo* info = m_registry.find(child.name());
    if (!info) return fail(line_of(child), format("unknown class '{}'", child.name()));
    if (!info->creatable())
      return fail(line_of(child), format("class {} cannot be created by a template", info->name()));
    TemplateNode::Component& component = node.components.emplace_back();
    component.info = info;
    component.line = line_of(child);
    if (!read_component(child, component)) return false;
  }
  return true;
}

bool Reader::read_component(const pugi::xml_node& element, TemplateNode::Component& component) {
  const ClassInfo& info = *component.info;
  // pugixml's default options drop comments and pure white space between tags, so an element
  // holding only those has no first child and passes.
  if (element.first_child())
    return fail(line_of(element.first_child()), format("<{}> takes attributes only", info.name()));
  for (const pugi::xml_attribute& a : element.attributes()) {
    int line = line_of(element, a.name());
    // Notices are looked up first, so a name that a class used for both would be read as a notice.
    if (const NoticeInfo* notice = info.notice(a.name())) {
      if (!read_notice(element, a, *notice, component)) return false;
      continue;
    }
    const FieldInfo* field = info.field(a.name());
    if (!field) return fail(line, format("class {} has no field or notice '{}'", info.name(), a.name()));
    CompiledField value = field->compile(a.value());
    if (!value.error.empty()) return fail(line, format("field '{}' of {}: {}", field->name, info.name(), value.error));
    // The line is kept for errors found by the second pass. The source text is kept for
    // translatable fields only; others get an empty string.
    component.fields.push_back({field, std::move(value), line, field->translatable ? a.value() : std::string()});
  }
  return true;
}

bool Reader::read_notice(const pugi::xml_node& element, const pugi::xml_attribute& attribute, const NoticeInfo& notice,
                         TemplateNode::Component& component) {
  int line = line_of(element, attribute.name());
  std::vector<BindingExpression> calls;
  if (std::string error = BindingExpression::parse_list(attribute.value(), calls); !error.empty())
    return fail(line, format("notice '{}': {}", notice.name, error));
  for (BindingExpression& call : calls) {
    TemplateNode::Binding b;
    b.notice = &notice;
    b.target_path = std::move(call.target_path);
    b.class_name = std::move(call.class_name);
    b.method_name = std::move(call.method);
    b.line = line;
    switch (call.argument) {
    case BindingExpression::Argument::None: b.argument = BindingArgument::None; break;
    case BindingExpression::Argument::Value: b.argument = BindingArgument::Value; break;
    case BindingExpression::Argument::Self:
      b.argument = BindingArgument::Constant;
      // The object meant by self is not known while reading, so the constant is an empty object
      // reference, and the flag tells it from a constant written in the template.
      b.constant = Ref<Object>();
      b.self = true;
      break;
    case BindingExpression::Argument::Constant:
      b.argument = BindingArgument::Constant;
      b.constant = std::move(call.constant);
      break;
    }
    component.bindings.push_back(std::move(b));
  }
  return true;
}

// Second pass, once the whole tree is read: every path must name an object of the template.
bool Reader::check(const TemplateNode& root, TemplateNode& node) {
  // An object's own components are checked before its children. root stays the same all the way
  // down, because paths are looked up from there and not from the node at hand.
  for (TemplateNode::Component& component : node.components) {
    for (const TemplateNode::Field& f : component.fields) {
      const std::string& path = f.value.reference_path;
      if (!path.empty() && !root.find(path))
        return fail(f.line,
                    format("field '{}' of {}: no object at path '{}'", f.field->name, component.info->name(), path));
    }
    for (TemplateNode::Binding& b : component.bindings)
      if (!check_binding(root, b)) return false;
  }
  for (TemplateNode& child : node.children)
    if (!check(root, child)) return false;
  return true;
}

// Resolves a binding's names to pointers in the order the steps depend on one another: target
// object, class, method, then argument. It fills in target_class and method, which is why the
// second pass takes nodes it can change.
bool Reader::check_binding(const TemplateNode& root, TemplateNode::Binding& b) {
  const std::string where = format("notice '{}': ", b.notice->name);
  const TemplateNode* target = root.find(b.target_path);
  if (!target) return fail(b.line, where + format("no object at path '{}'", b.target_path));
  b.target_class = m_registry.find(b.class_name);
  if (!b.target_class) return fail(b.line, where + format("unknown class '{}'", b.class_name));
  // A component of a derived class is enough, so a binding may name a base class; the operation is
  // then looked up on the class named, not on the component's own.
  bool carries = std::any_of(target->components.begin(), target->components.end(),
                             [&](const TemplateNode::Component& c) { return c.info->derives_from(*b.target_class); });
  if (!carries) return fail(b.line, where + format("object '{}' has no {}", target->name, b.class_name));
  b.method = b.target_class->method(b.method_name);
  if (!b.method) return fail(b.line, where + format("class {} has no operation '{}'", b.class_name, b.method_name));
  std::string error = ClassRegistry::check_binding(b.notice->value, *b.method, b.argument, b.constant);
  if (!error.empty()) return fail(b.line, where + error);
  return true;
}

} // namespace

Result<TemplateNode> TemplateParser::parse(std::string_view text, std::string_view default_name) {
  pugi::xml_document doc;
  // The walks below recurse once per level of objects; the limits bound them.
  std::optional<XmlLimits::Fault> fault = XmlLimits::load(doc, text, pugi::parse_default, pugi::encoding_utf8);
  // Made before the fault is looked at, because turning its offset into a line needs the line
  // starts. These come from the text alone, so a text that failed to load has them too.
  Reader reader(*m_registry, m_file, text);
  if (fault) return Error{m_file, reader.line_at(fault->offset), fault->reason};
  pugi::xml_node root = doc.document_element();
  if (root.name() != k_object) return Error{m_file, reader.line_of(root), "the root element must be <Object>"};
  TemplateNode node;
  // check runs only if read_object succeeded. A false from either has passed through fail, so
  // m_error holds a value here.
  if (!reader.read_object(root, node, default_name) || !reader.check(node, node)) return *reader.m_error;
  return node;
}

} // namespace wb
