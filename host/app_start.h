#pragma once

#include "engine/core/math.h"

#include <filesystem>

namespace wb {
class Engine;
struct EngineOptions;
} // namespace wb

namespace wb::host {

struct HostPaths;

// What the host starts, the same in the window and in the headless runner: the engine's options
// for the app (its classes, its build list) and its first screen. Until the app's own scenes
// exist this is the sample screen (resources/Scenes/Sample.xml).
EngineOptions app_engine_options(const HostPaths& paths, const std::filesystem::path& data_dir, Vec2 screen);
// Loads the first scene of the build list; false (logged) when it cannot be loaded.
bool start_app(Engine& engine);

} // namespace wb::host
