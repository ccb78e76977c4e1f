/*
 * Swaps the world's whole content for a scene built from the template at a build-list index. Both
 * ways of loading resolve the template at once and end in replace_scene; the asynchronous one
 * leaves only the swap to a delayed call. The active index and root change only after the new tree
 * has been built.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/template_loader.h"
#include "engine/core/component.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace wb {

namespace {
constexpr const char* k_switch_call = "SceneLoader.switch";
}

SceneLoader::SceneLoader(World& world, TemplateLoader& templates, std::vector<std::string> build_list)
    : m_world(&world), m_templates(&templates), m_build_list(std::move(build_list)),
      m_call_owner(std::make_unique<Component>()) {}

// Pending calls capture this loader, so they are cancelled before it goes; the world must
// therefore outlive it.
SceneLoader::~SceneLoader() { m_world->delayed_calls().cancel_all(*m_call_owner); }

Result<std::shared_ptr<const ObjectTemplate>> SceneLoader::scene_template(size_t index) {
  if (index >= m_build_list.size())
    return Error{"scene list", 0, format("no scene at index {} (the list holds {})", index, m_build_list.size())};
  return m_templates->load(m_build_list[index]);
}

Result<Object*> SceneLoader::replace_scene(size_t index, const ObjectTemplate& scene) {
  // Built before the old scene goes, so that a scene that fails leaves the current one intact.
  auto tree = m_templates->instantiate(scene, *m_world, TemplateLoader::Naming::AsWritten);
  if (!tree) return tree.error();
  // Clearing comes before adoption, since clearing afterwards would destroy the new tree as well.
  m_world->clear();
  Object& root = m_world->adopt(tree.take());
  m_root = root.ref();
  m_active = index;
  return &root;
}

Result<Object*> SceneLoader::load_scene(size_t index) {
  auto scene = scene_template(index);
  if (!scene) return scene.error();
  return replace_scene(index, *scene.value());
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::load_scene_async(size_t index) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->m_index = index;
  op->m_requested_frame = m_world->clock().frame_count();
  auto scene = scene_template(index);
  if (!scene) {
    log_error("scene load: {}", scene.error().text());
    op->m_error = scene.error();
    // Marked done despite the error, so that a sequence waiting on is_done() does not wait
    // forever.
    op->m_done = true;
    return op;
  }
  op->m_progress = 0.9f;
  schedule(op, scene.take());
  return op;
}

void SceneLoader::schedule(std::shared_ptr<SceneLoadOperation> op, std::shared_ptr<const ObjectTemplate> scene) {
  // Requested in frame 10, a call that runs in frame 10 only schedules itself again, and the one
  // in frame 11 swaps. The captured pointers keep operation and template alive even if the caller
  // drops its handle.
  m_world->delayed_calls().schedule(*m_call_owner, k_switch_call, 0.0f, [this, op, scene] {
    // Requested during this very frame: a call scheduled now waits for the next frame's pass.
    if (m_world->clock().frame_count() <= op->m_requested_frame) return schedule(op, scene);
    finish(*op, *scene);
  });
}

void SceneLoader::finish(SceneLoadOperation& op, const ObjectTemplate& scene) {
  auto placed = replace_scene(op.m_index, scene);
  if (!placed) {
    log_error("scene load: {}", placed.error().text());
    op.m_error = placed.error();
  } else {
    op.m_progress = 1.0f;
  }
  // Set on both outcomes; after a failure progress stays at 0.9.
  op.m_done = true;
}

} // namespace wb
