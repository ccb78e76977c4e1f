#pragma once

#include "engine/assets/scene_load_operation.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

class Component;
class Object;
class ObjectTemplate;
class TemplateLoader;
class World;

// The scenes of the build list, by index (0 the first scene the app shows), each a template of
// the resource folder whose root object holds the whole scene ("Scenes/Main" -> Scenes/Main.xml;
// the root keeps its name). Loading a scene replaces the current one: every scene object is
// destroyed with its deactivation and destruction steps (World::clear), then the new tree is
// adopted whole, so that every active object's creation and activation steps run with all of the
// scene present, and its first-frame steps on the next frame.
class SceneLoader {
public:
  SceneLoader(World& world, TemplateLoader& templates, std::vector<std::string> build_list);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  size_t scene_count() const { return m_build_list.size(); }
  const std::vector<std::string>& build_list() const { return m_build_list; }
  // The index of the scene in place, if one is.
  std::optional<size_t> active_scene() const { return m_active; }
  Object* scene_root() const { return m_root.get(); }

  // Replaces the current scene at once (the first scene, before the first frame).
  Result<Object*> load_scene(size_t index);
  // Replaces the current scene on a later frame, in that frame's delayed-call phase, as an
  // engine's asynchronous load completes. A scene that cannot be loaded leaves the current one in
  // place and ends the operation with its error.
  std::shared_ptr<const SceneLoadOperation> load_scene_async(size_t index);

private:
  Result<std::shared_ptr<const ObjectTemplate>> scene_template(size_t index);
  Result<Object*> replace_scene(size_t index, const ObjectTemplate& scene);
  void schedule(std::shared_ptr<SceneLoadOperation> op, std::shared_ptr<const ObjectTemplate> scene);
  void finish(SceneLoadOperation& op, const ObjectTemplate& scene);

  World* m_world;
  TemplateLoader* m_templates;
  std::vector<std::string> m_build_list;
  // Owns the pending switches among the world's delayed calls; it belongs to no scene object, so
  // clearing the scene does not cancel them.
  std::unique_ptr<Component> m_call_owner;
  std::optional<size_t> m_active;
  Ref<Object> m_root;
};

} // namespace wb
