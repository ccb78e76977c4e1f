#include "host/app_start.h"

#include "engine/runtime/engine.h"
#include "host/host_paths.h"
#include "host/sample_scene.h"

namespace wb::host {

EngineOptions app_engine_options(const HostPaths& paths, const std::filesystem::path& data_dir, Vec2 screen) {
  EngineOptions options;
  options.resource_dir = paths.resource_dir;
  options.data_dir = data_dir;
  options.screen_size = screen;
  return options;
}

void start_app(Engine& engine, const HostPaths& paths) {
  build_sample_scene(engine, paths.content_dir);
}

} // namespace wb::host
