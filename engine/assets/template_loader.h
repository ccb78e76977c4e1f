#pragma once

#include "engine/assets/object_template.h"
#include "engine/core/result.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace wb {

class ClassRegistry;
class Object;
class ResourceFolder;
class World;

// Templates from the resource folder by path without extension ("Prefabs/UIScreens/Menu" reads
// Prefabs/UIScreens/Menu.xml). A template is read and checked once and then kept, so copying it
// again reads no file; unload_unused() lets go of templates that no one holds.
//
//   auto tree = loader.instantiate("Prefabs/UIScreens/Parents_Gate", world);
//   if (!tree) { log_error("{}", tree.error().text()); return; }
//   Object& gate = world.adopt(tree.take(), canvas);     // creation steps run now
//
// Picture and SoundClip fields load through the folder; other resource types through
// add_resource_loader. The registry must outlive the loader and its templates.
class TemplateLoader {
public:
  // Clone: the copy's root is named after the template's root + "(Clone)", as copies are.
  // AsWritten: the root keeps its name (scenes).
  enum class Naming { Clone, AsWritten };
  using Loader = std::function<std::shared_ptr<void>(std::string_view path)>;

  TemplateLoader(ResourceFolder& folder, const ClassRegistry& registry);

  Result<std::shared_ptr<const ObjectTemplate>> load(std::string_view path);
  Result<std::unique_ptr<Object>> instantiate(std::string_view path, World& world, Naming naming = Naming::Clone);
  Result<std::unique_ptr<Object>> instantiate(const ObjectTemplate& tmpl, World& world,
                                              Naming naming = Naming::Clone) const;

  // Fields of type std::shared_ptr<R> or a ResourceType R load through the loader for R.
  void add_resource_loader(std::type_index type, Loader loader);

  // Drops kept templates that no one holds, then the folder's unused pictures and clips (which
  // the dropped templates may have been the last to use); returns how many went.
  size_t unload_unused();
  size_t cached_count() const { return m_templates.size(); }
  ResourceFolder& folder() { return *m_folder; }

private:
  std::shared_ptr<void> load_resource(std::type_index type, std::string_view path) const;

  ResourceFolder* m_folder;
  const ClassRegistry* m_registry;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> m_templates;
  std::map<std::type_index, Loader> m_loaders;
  ObjectTemplate::ResourceLookup m_lookup;
};

} // namespace wb
