/*
 * Turns the chosen start into engine options and loads the first scene. The build list and the
 * class registration are chosen together, so the sample registers only SampleWords. The caller
 * makes the engine from these options before calling start_app.
 */
#include "host/app_start.h"

#include "composition/all_app_classes.h"

#include "engine/core/class_registry.h"
#include "engine/runtime/engine.h"
#include "host/host_paths.h"
#include "host/sample_words.h"

namespace wb::host {

namespace {
constexpr const char* k_sample_scene = "Scenes/Sample";
}

EngineOptions app_engine_options(const HostPaths& paths, const std::filesystem::path& data_dir, Vec2 screen,
                                 StartScene start) {
  EngineOptions options;
  options.resource_dir = paths.resource_dir;
  options.data_dir = data_dir;
  options.screen_size = screen;
  if (start == StartScene::Sample) {
    options.build_list = {k_sample_scene};
    options.register_classes = [](ClassRegistry& registry) { registry.add<SampleWords>("SampleWords"); };
  } else {
    options.build_list = {"Scenes/Loading", "Scenes/Main"};
    options.register_classes = RegisterAllAppClasses;
  }
  return options;
}

Result<void> start_app(Engine& engine) {
  // Index 0 is Scenes/Loading for the app and Scenes/Sample for the sample.
  WB_TRY(engine.scenes().load_scene(0));
  return {};
}

} // namespace wb::host
