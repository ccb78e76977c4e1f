// Prepares a private data directory for a headless run, through the profile store itself, as the
// parents' screens would leave it: wordbloom_prepare_data_dir DATA_DIR RESOURCE_DIR STEP...
// where each step is one of
//   add=NAME          adds a child (it becomes current, as both forms do)
//   NAME=VALUE        sets a per-child value of the current child ("ModeLearnTill=2")
//   forms-confirmed   records that a parent confirmed a child form once
// Exits with 1 (and a line on stderr) when a step did not take.
#include "composition/all_app_classes.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include "engine/platform/desktop_directories.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

bool Apply(MultiUserController& store, const std::string& step) {
  if (step == "forms-confirmed") {
    StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, 1);
    return true;
  }
  const size_t equals = step.find('=');
  if (equals == std::string::npos) return false;
  const std::string name = step.substr(0, equals);
  const std::string value = step.substr(equals + 1);
  if (name == "add") {
    store.OnAddNewUser(value, true);
    return store.CurrentActiveChildName == value;
  }
  store.SetCurrentChildValue(name, value, true);
  return store.GetCurrentChildValueString(name) == value;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR RESOURCE_DIR STEP...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path data_dir = argv[1];
  std::filesystem::create_directories(data_dir);
  wb::Platform::set_directories(std::make_unique<wb::DesktopDirectories>(wb::DesktopDirectories::Settings{data_dir}));
  int result = 0;
  {
    wb::EngineOptions options;
    options.resource_dir = argv[2];
    options.data_dir = data_dir;
    options.register_classes = RegisterAllAppClasses;
    wb::Engine engine(std::move(options));
    auto& store = engine.world().create_object("MultiUserController").add_component<MultiUserController>();
    for (int i = 3; i < argc && result == 0; ++i) {
      if (!Apply(store, argv[i])) {
        std::fprintf(stderr, "step '%s' did not take\n", argv[i]);
        result = 1;
      }
    }
    StoredPreferences::Save();
  }
  wb::Platform::reset();
  return result;
}
