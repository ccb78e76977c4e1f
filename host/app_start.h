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
// exist this is the sample screen.
EngineOptions app_engine_options(const HostPaths& paths, const std::filesystem::path& data_dir, Vec2 screen);
void start_app(Engine& engine, const HostPaths& paths);

} // namespace wb::host
