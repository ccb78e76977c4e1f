/*
 * Builds a live object tree from a template and collects the template's texts for translation.
 * Instantiation takes two passes: build creates the detached objects with their components and
 * records each node with its object, then a loop over those pairs sets fields and connects
 * notices. Paths resolve from the new root through InstantiateContext, which also carries the line
 * for its warnings. A field error or a notice without a target ends the work with an Error, and
 * the unfinished tree goes with its unique_ptr.
 */
#include "engine/assets/object_template.h"

#include "engine/core/component.h"
#include "engine/core/field_context.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/notice.h"
#include "engine/core/object.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace wb {

namespace {

// Resolves paths below the new tree's root and loads resources, naming the template's line when
// a resource is missing.
class InstantiateContext : public FieldContext {
public:
  // Keeps pointers to all three arguments, so they must outlive the context.
  InstantiateContext(Object& root, const ObjectTemplate::ResourceLookup& resources, const std::string& file)
      : m_root(&root), m_resources(&resources), m_file(&file) {}

  Object* resolve(std::string_view path) const override { return path == "." ? m_root : m_root->find_child(path); }

  std::shared_ptr<void> load_resource(std::type_index type, std::string_view path) const override {
    // An empty lookup counts as a failed load: it is logged and yields null.
    std::shared_ptr<void> loaded = *m_resources ? (*m_resources)(type, path) : nullptr;
    if (!loaded) log_warning("{}:{}: resource '{}' could not be loaded; the field stays empty", *m_file, line, path);
    return loaded;
  }

  // Must be set before each field is applied, or a warning names the line of an earlier field.
  int line = 0;

private:
  Object* m_root;
  const ObjectTemplate::ResourceLookup* m_resources;
  const std::string* m_file;
};

using Built = std::vector<std::pair<const TemplateNode*, Object*>>;

// Records a node before its children, so parents come first in built. The raw pointers stay good
// while the tree grows, because add_child moves the owning pointer and not the object.
std::unique_ptr<Object> build(World& world, const TemplateNode& node, Built& built) {
  auto object = world.create_detached(node.name);
  object->set_active(node.active);
  Transform& t = object->transform();
  if (node.position) t.set_local_position(*node.position);
  if (node.rotation) t.set_local_rotation(*node.rotation);
  if (node.scale) t.set_local_scale(*node.scale);
  for (const TemplateNode::Component& c : node.components) object->add_component(c.info->create());
  built.emplace_back(&node, object.get());
  for (const TemplateNode& child : node.children) object->add_child(build(world, child, built));
  return object;
}

// With several matching components the first one wins; null tells instantiate to report the
// notice's line.
Component* find_target(Object& object, const ClassInfo& info) {
  for (size_t i = 0; i < object.component_count(); ++i)
    if (Component* c = object.component(i); info.is_instance(*c)) return c;
  return nullptr;
}

// Keeps only texts with an ASCII letter or a byte of 0x80 and above, which covers UTF-8 letters:
// "10 + 5" is left out, "é" is kept. The cast matters because isalpha is undefined for negative
// values.
void collect_texts(const TemplateNode& node, std::vector<ObjectTemplate::TranslatableText>& out) {
  if (node.translated)
    for (const TemplateNode::Component& c : node.components)
      for (const TemplateNode::Field& f : c.fields)
        if (std::any_of(f.translatable_text.begin(), f.translatable_text.end(),
                        [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || (ch & 0x80); }))
          out.push_back({f.translatable_text, f.line});
  // Children are visited even when this node is not translated, since each node's own flag
  // decides.
  for (const TemplateNode& child : node.children) collect_texts(child, out);
}

} // namespace

std::vector<ObjectTemplate::TranslatableText> ObjectTemplate::translatable_texts() const {
  std::vector<TranslatableText> out;
  collect_texts(m_root, out);
  return out;
}

Result<std::unique_ptr<Object>> ObjectTemplate::instantiate(World& world, const ResourceLookup& resources) const {
  Built built;
  std::unique_ptr<Object> root = build(world, m_root, built);
  InstantiateContext context(*root, resources, m_file);
  // Starts only once the whole tree exists, so a field or notice can name an object that stands
  // later in the template.
  for (auto [node, object] : built) {
    for (size_t i = 0; i < node->components.size(); ++i) {
      const TemplateNode::Component& declared = node->components[i];
      // Relies on build having added the components in declared order, so that index i means the
      // same component on both sides.
      Component& component = *object->component(i);
      for (const TemplateNode::Field& f : declared.fields) {
        context.line = f.line;
        const CompiledField* value = &f.value;
        // Declared outside the translation branch because value may point to it until apply has
        // run. A translation that does not compile leaves the template's own value in use.
        CompiledField shown;
        if (node->translated && !f.translatable_text.empty()) {
          // Compiled again only where the language shows another text than the template's.
          if (std::string text = tr(f.translatable_text); text != f.translatable_text) {
            shown = f.field->compile(text);
            if (shown.apply) value = &shown;
          }
        }
        if (std::string error = value->apply(component, context); !error.empty())
          return Error{m_file, f.line, format("field '{}' of {}: {}", f.field->name, declared.info->name(), error)};
      }
      for (const TemplateNode::Binding& b : declared.bindings) {
        Object* target_object = context.resolve(b.target_path);
        Component* target = target_object ? find_target(*target_object, *b.target_class) : nullptr;
        if (!target)
          return Error{m_file, b.line,
                       format("notice '{}': no {} at '{}'", b.notice->name, b.class_name, b.target_path)};
        // "self" is the object that declares the notice, not the target that receives the call.
        ClassValue constant = b.self ? ClassValue(object->ref()) : b.constant;
        b.notice->access(component).add_binding(
            {target->ref_as<Component>(), b.method, b.argument, std::move(constant)});
      }
    }
  }
  return root;
}

} // namespace wb
