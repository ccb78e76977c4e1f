/*
 * Reads XML templates from the resource folder, keeps the parsed ones by path, and builds object
 * trees from them. Both forms of instantiate end in the template's own copying, which receives
 * m_lookup to turn a field's type and path into a loaded resource.
 */
#include "engine/assets/template_loader.h"

#include "engine/assets/resource_folder.h"
#include "engine/assets/template_parser.h"
#include "engine/core/object.h"

#include <fstream>
#include <sstream>

namespace wb {

TemplateLoader::TemplateLoader(ResourceFolder& folder, const ClassRegistry& registry)
    : m_folder(&folder), m_registry(&registry) {
  add_resource_loader(typeid(Picture), [this](std::string_view path) -> std::shared_ptr<void> {
    Picture p = m_folder->load_picture(path);
    // The folder reports failure with an empty picture; it becomes null here, the same answer
    // load_resource gives for a type without a loader.
    return p.is_valid() ? std::make_shared<Picture>(std::move(p)) : nullptr;
  });
  add_resource_loader(typeid(SoundClip), [this](std::string_view path) -> std::shared_ptr<void> {
    SoundClip s = m_folder->load_sound(path);
    return s.is_valid() ? std::make_shared<SoundClip>(std::move(s)) : nullptr;
  });
  m_lookup = [this](std::type_index type, std::string_view path) { return load_resource(type, path); };
}

// A later loader for the same type replaces the earlier one, the two built-in ones included.
void TemplateLoader::add_resource_loader(std::type_index type, Loader loader) { m_loaders[type] = std::move(loader); }

std::shared_ptr<void> TemplateLoader::load_resource(std::type_index type, std::string_view path) const {
  auto it = m_loaders.find(type);
  return it == m_loaders.end() ? nullptr : it->second(path);
}

Result<std::shared_ptr<const ObjectTemplate>> TemplateLoader::load(std::string_view path) {
  // Only successful parses are kept, so a template that failed is read again on the next call.
  if (auto it = m_templates.find(path); it != m_templates.end()) return it->second;
  auto file = m_folder->locate(path, {".xml"});
  if (!file) return Error{std::string(path), 0, "no such template in the resource folder"};
  std::string name = m_folder->display_name(*file);
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(*file, std::ios::binary);
  if (!in) return Error{name, 0, "the file cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();

  // The part after the last slash: "Prefabs/UIScreens/Menu" gives "Menu", and a path without a
  // slash is taken whole.
  std::string_view stem = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  Result<TemplateNode> parsed = TemplateParser(*m_registry, name).parse(text.str(), stem);
  if (!parsed) return parsed.error();
  auto tmpl = std::make_shared<const ObjectTemplate>(name, parsed.take());
  m_templates.emplace(std::string(path), tmpl);
  return tmpl;
}

Result<std::unique_ptr<Object>> TemplateLoader::instantiate(std::string_view path, World& world, Naming naming) {
  // This local handle keeps the template alive while it is being copied.
  auto tmpl = load(path);
  if (!tmpl) return tmpl.error();
  return instantiate(*tmpl.value(), world, naming);
}

Result<std::unique_ptr<Object>> TemplateLoader::instantiate(const ObjectTemplate& tmpl, World& world,
                                                            Naming naming) const {
  auto tree = tmpl.instantiate(world, m_lookup);
  // Renames only a tree that was built: "Menu" becomes "Menu(Clone)".
  if (tree && naming == Naming::Clone) tree.value()->set_name(tree.value()->name() + "(Clone)");
  return tree;
}

size_t TemplateLoader::unload_unused() {
  // A count of 1 is the map's own handle.
  size_t dropped = std::erase_if(m_templates, [](const auto& entry) { return entry.second.use_count() <= 1; });
  return dropped + m_folder->unload_unused();
}

} // namespace wb
