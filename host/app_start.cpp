#include "host/app_start.h"

#include "composition/all_app_classes.h"

#include "engine/core/class_registry.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/data_directory_lock.h"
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

Result<std::unique_ptr<DataDirectoryLock>> lock_data_directory(const std::filesystem::path& data_dir) {
  Result<std::unique_ptr<DataDirectoryLock>> lock = DataDirectoryLock::take(data_dir);
  if (lock || lock.error().code != DataDirectoryLock::k_in_use) {
    if (!lock) log_warning("app: the data folder is not locked against a second copy: {}", lock.error().text());
    return lock ? std::move(lock) : Result<std::unique_ptr<DataDirectoryLock>>(nullptr);
  }
  return failure(format("Wordbloom is already open on the data folder '{}'. Close the other copy first, then "
                        "start it again.",
                        data_dir.string()));
}

Result<void> start_app(Engine& engine) {
  WB_TRY(engine.scenes().load_scene(0));
  return {};
}

} // namespace wb::host
