#pragma once

#include "engine/core/math.h"
#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wb {
class DataDirectoryLock;
class Engine;
struct EngineOptions;
} // namespace wb

namespace wb::host {

struct HostPaths;

// Which scenes the host runs: the app (the loading scene, then the main scene) or the sample
// screen (resources/Scenes/Sample.xml, with --sample), which shows the host at work on its own.
enum class StartScene { App, Sample };

// What the host starts, the same in the window and in the headless runner: the engine's options
// (its classes, its build list) for the chosen scenes.
EngineOptions app_engine_options(const HostPaths& paths, const std::filesystem::path& data_dir, Vec2 screen,
                                 StartScene start = StartScene::App);
// Takes the lock of the data directory for the app's life, before anything reads or writes there.
// A failure, in words for the person who started the app, when another running copy holds it.
// Where the directory cannot be locked at all the app goes on unlocked, with a log line: nothing.
Result<std::unique_ptr<DataDirectoryLock>> lock_data_directory(const std::filesystem::path& data_dir);
// The parents' texts in the first of the preferred languages ("de_DE", "pt-BR") that has a
// catalogue in the resource folder's "Locale/" (one gettext .po file per language), English when
// none has or the list is empty. A catalogue that cannot be read is logged and passed over.
// Returns the catalogue's name ("de", "pt_BR"), empty for English.
std::string use_language(const std::filesystem::path& resource_dir, const std::vector<std::string>& preferred);
// Loads the first scene of the build list, or says why it cannot be loaded.
Result<void> start_app(Engine& engine);

} // namespace wb::host
