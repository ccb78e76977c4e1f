/*
 * Gathers what the host needs to bring up an engine: its options, the claim on the data folder,
 * the language of the texts and the first scene. The functions meet in two places: the build list
 * chosen in the options is what start_app later loads entry 0 of, and use_language leaves its
 * catalogue set on Translation instead of handing it back.
 */
#include "host/app_start.h"

#include "composition/all_app_classes.h"

#include "engine/core/class_registry.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/platform/data_directory_lock.h"
#include "engine/platform/preferred_languages.h"
#include "engine/runtime/engine.h"
#include "host/host_paths.h"
#include "host/sample_words.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wb::host {

namespace {
constexpr const char* k_sample_scene = "Scenes/Sample";
constexpr const char* k_catalogue_folder = "Locale";
} // namespace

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
    // The order matters: start_app loads entry 0, so the loading scene has to come first.
    options.build_list = {"Scenes/Loading", "Scenes/Main"};
    options.register_classes = RegisterAllAppClasses;
  }
  return options;
}

Result<std::unique_ptr<DataDirectoryLock>> lock_data_directory(const std::filesystem::path& data_dir) {
  Result<std::unique_ptr<DataDirectoryLock>> lock = DataDirectoryLock::take(data_dir);
  // A failure other than k_in_use becomes a success holding a null pointer, so a caller that has
  // passed the failure test still cannot assume a lock behind the pointer.
  if (lock || lock.error().code != DataDirectoryLock::k_in_use) {
    if (!lock) log_warning("app: the data folder is not locked against a second copy: {}", lock.error().text());
    return lock ? std::move(lock) : Result<std::unique_ptr<DataDirectoryLock>>(nullptr);
  }
  return failure(format("Wordbloom is already open on the data folder '{}'. Close the other copy first, then "
                        "start it again.",
                        data_dir.string()));
}

std::string use_language(const std::filesystem::path& resource_dir, const std::vector<std::string>& preferred) {
  // Cleared first, so that each return without a catalogue leaves English, whatever an earlier
  // call had set.
  Translation::set_catalogue(nullptr);
  const std::filesystem::path folder = resource_dir / k_catalogue_folder;
  std::vector<std::string> available;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".po") available.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the choice from depending on it.
  std::sort(available.begin(), available.end());
  while (!available.empty()) {
    const std::string name = choose_catalogue(preferred, available);
    if (name.empty()) return {};
    const std::filesystem::path file = folder / (name + ".po");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Result<MessageCatalogue> catalogue = MessageCatalogue::parse(text.str(), file.string());
    // The stream is tested too, because a file that did not open leaves an empty text to parse.
    if (in && catalogue) {
      Translation::set_catalogue(std::make_shared<const MessageCatalogue>(catalogue.take()));
      log_info("app: the parents' texts are in {}", name);
      return name;
    }
    log_error("app: the catalogue '{}' cannot be read: {}", file.string(),
              catalogue ? std::string("the file cannot be read") : catalogue.error().text());
    // The next pass then chooses among the rest; with the name still listed, the same broken
    // catalogue could be chosen again without end.
    std::erase(available, name);
  }
  return {};
}

Result<void> start_app(Engine& engine) {
  WB_TRY(engine.scenes().load_scene(0));
  return {};
}

} // namespace wb::host
