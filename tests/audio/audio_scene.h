#pragma once

#include "audio/audio_manager.h"
#include "audio/background_music_controller.h"
#include "audio/current_child_values.h"
#include "engine/assets/object_template.h"
#include "engine/assets/template_parser.h"
#include "engine/audio/audio_record.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb::test {

// Stands in for the profile store behind the seam: one current child document of per-child
// values, read and written by the store's rules (no document reads 1, a text that is not a
// decimal number reads 0, a name without an element changes nothing, every save counted).
class FakeChildStore : public Component {
public:
  std::optional<std::map<std::string, std::string>> document =
      std::map<std::string, std::string>{{"isMusicEnabled", "0"}, {"isSoundEnabled", "0"}};
  int saves = 0;

  void install() {
    CurrentChildValues::Install(
        *this, [this](const std::string& name) { return read(name); },
        [this](const std::string& name, const std::string& value, bool save) { write(name, value, save); });
  }

private:
  std::int32_t read(const std::string& name) const {
    if (!document) return 1;
    auto it = document->find(name);
    const std::string text = it == document->end() ? std::string() : it->second;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
  }
  void write(const std::string& name, const std::string& value, bool save) {
    if (!document) return;
    if (auto it = document->find(name); it != document->end()) it->second = value;
    if (save) ++saves;
  }
};

// The audio controllers as the main scene holds them, with the app's real clips.
inline constexpr const char* k_audio_scene = R"(
<Object name="Audio">
  <Object name="AudioManager">
    <AudioSource/>
    <AudioManager buttonClickSound="Sounds/Click" gamePlayClickSound="Sounds/Pop"/>
  </Object>
  <Object name="BackgroundMusicController">
    <AudioSource clip="Sounds/MainMenuMusic" loop="true" volume="0"/>
    <BackgroundMusicController BackgroundSource="BackgroundMusicController" MainMenuMusic="Sounds/MainMenuMusic"/>
  </Object>
</Object>)";

// A fresh engine with a fake profile store installed; load() builds the audio objects the way a
// scene load does (creation and activation steps at once, first-frame steps on the next frame).
struct AudioSceneTest : ::testing::Test {
  AppWorld app;
  FakeChildStore* store = nullptr;
  AudioManager* manager = nullptr;
  BackgroundMusicController* music = nullptr;
  AudioSource* music_source = nullptr;

  void SetUp() override {
    CurrentChildValues::Reset();
    store = &app.world().create_object("MultiUserController").add_component<FakeChildStore>();
    store->install();
  }
  void TearDown() override { CurrentChildValues::Reset(); }

  // Replaces text in the scene before loading it (another starting clip, say).
  void load(const std::string& from = {}, const std::string& to = {}) {
    std::string xml = k_audio_scene;
    if (!from.empty()) xml.replace(xml.find(from), from.size(), to);
    auto node = TemplateParser(app.engine->classes(), "audio_scene").parse(xml, "Audio");
    ASSERT_TRUE(node) << node.error().text();
    ObjectTemplate scene("audio_scene", node.take());
    auto tree = app.engine->templates().instantiate(scene, app.world(), TemplateLoader::Naming::AsWritten);
    ASSERT_TRUE(tree) << tree.error().text();
    Object& root = app.world().adopt(tree.take());
    manager = root.find_child("AudioManager")->get_component<AudioManager>();
    music = root.find_child("BackgroundMusicController")->get_component<BackgroundMusicController>();
    music_source = music->BackgroundSource.get();
    // The profile store's creation step reads the switches before any first frame.
    AudioManager::Instance()->initAudioStatus();
  }

  std::vector<AudioRecord> records(AudioRecordKind kind) const { return app.audio->records(kind); }
  std::size_t count(AudioRecordKind kind) const { return records(kind).size(); }
};

} // namespace wb::test
