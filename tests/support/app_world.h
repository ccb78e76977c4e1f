#pragma once

#include "composition/all_app_classes.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/runtime/engine.h"
#include "engine/testing/fake_platform.h"

#include <filesystem>
#include <memory>

namespace wb::test {

// A fresh engine for app behaviour tests: the real resource folder of the build, fakes for every
// platform service (with a scratch data directory), recording audio and a simulated clock.
class AppWorld {
public:
  static constexpr double k_frame = 1.0 / 60.0;

  AppWorld() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    AudioService::set_backend(std::move(backend));
    EngineOptions options;
    options.resource_dir = std::filesystem::path(WORDBLOOM_BINARY_DIR) / "resources";
    options.build_list = {"Scenes/Loading", "Scenes/Main"};
    options.data_dir = platform.directories.data_directory();
    options.register_classes = RegisterAllAppClasses;
    engine = std::make_unique<Engine>(std::move(options));
  }
  ~AppWorld() {
    engine.reset();
    AudioService::set_backend(nullptr);
  }

  World& world() { return engine->world(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->tick(k_frame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  FakePlatform platform;
  RecordingAudioBackend* audio = nullptr;
  std::unique_ptr<Engine> engine;
};

} // namespace wb::test
