// Costs of the word cards on the real main scene and content of the build: building one card
// (its picture and sound loaded from the bundles, the template copied and filled) and one frame of
// the whole app during play (cards coming and tumbling away, words spoken, all controllers).
// The build's resource folder and content bundles are found beside the benchmark's own folder.

#include "app/game_ui_controller.h"
#include "composition/all_app_classes.h"
#include "learning/common_words_mode.h"
#include "learning/game_play_ui.h"
#include "navigation/stack_manager.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/runtime/engine.h"
#include "engine/testing/fake_platform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr double k_frame = 1.0 / 60.0;

std::filesystem::path build_dir() { return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(); }

// The main scene with the word cards of a category loaded and started.
class PlayWorld {
public:
  explicit PlayWorld(int category) {
    platform.directories.set_content_directory(build_dir() / "content");
    auto backend = std::make_unique<wb::RecordingAudioBackend>();
    audio = backend.get();
    wb::AudioService::set_backend(std::move(backend));
    wb::EngineOptions options;
    options.resource_dir = build_dir() / "resources";
    options.build_list = {"Scenes/Loading", "Scenes/Main"};
    options.data_dir = platform.directories.data_directory();
    options.register_classes = RegisterAllAppClasses;
    engine = std::make_unique<wb::Engine>(std::move(options));
    if (!engine->scenes().load_scene(1)) return;
    engine->tick(k_frame);
    GameUIController* ui = GameUIController::Instance();
    ui->SelectCategogyId = category;
    ui->gameModeName = "CommonWords";
    StackManager::Instance()->SpawnUIScreen("GamePlay", false, true);
    GamePlayUI::Instance->StartGameMode();
    engine->tick(k_frame);
    GamePlayUI::Instance->StartGamePlay();
    engine->tick(k_frame);
    mode = engine->world().find_object_of_type<CommonWords_Mode>();
  }
  ~PlayWorld() {
    engine.reset();
    wb::AudioService::set_backend(nullptr);
  }
  void tick() { engine->tick(k_frame); }
  // Drops every card, so that each measured build starts from the same scene.
  void clear_cards() {
    wb::Object* cards = mode->object().find_child("Cards");
    for (size_t i = 0; i < cards->child_count(); ++i) engine->world().destroy(*cards->child(i));
    audio->clear_records();
    tick();
  }

  wb::FakePlatform platform;
  wb::RecordingAudioBackend* audio = nullptr;
  std::unique_ptr<wb::Engine> engine;
  CommonWords_Mode* mode = nullptr;
};

void BM_BuildCard(benchmark::State& state) {
  PlayWorld play(1);
  if (!play.mode) {
    state.SkipWithError("no play mode (is the content built?)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    play.clear_cards();
    state.ResumeTiming();
    // Takes the next word, loads its sound and picture, copies and fills the card.
    play.mode->onNextObjectCalled();
  }
}
BENCHMARK(BM_BuildCard)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame(benchmark::State& state) {
  PlayWorld play(static_cast<int>(state.range(0)));
  if (!play.mode) {
    state.SkipWithError("no play mode (is the content built?)");
    return;
  }
  // Past the first card's move-out, so that every kind of frame is in the mix.
  for (int i = 0; i < 600; ++i) play.tick();
  for (auto _ : state) {
    play.tick();
    if (play.audio->records().size() > 1000) play.audio->clear_records();
  }
}
// One frame of 1/60 s each: over 1,200 iterations or more, a new card every 360.
BENCHMARK(BM_PlayFrame)->Arg(1)->Arg(8)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
