/*
 * Drives an AudioSource through the class registry: it creates the component by class name, sets
 * its fields from text, and calls play and stop by name. A recording backend takes the place of
 * real output, and its record shows that the text values reached the sound.
 */
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_classes.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/class_registry.h"
#include "engine/core/field_context.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>

using namespace wb;

namespace {

// Resolves nothing and loads every SoundClip path as a clip of that name.
struct ClipContext : FieldContext {
  Object* resolve(std::string_view) const override { return nullptr; }
  std::shared_ptr<void> load_resource(std::type_index type, std::string_view path) const override {
    if (type != typeid(SoundClip)) return nullptr;
    return std::make_shared<SoundClip>(*SoundClip::from_bytes(std::string(path), {7, 7}));
  }
};

TEST(AudioClasses, ATemplateSetsUpAndPlaysASource) {
  auto backend = std::make_unique<RecordingAudioBackend>();
  // Taken before the pointer is moved into the service; it is used until the backend is replaced
  // at the end.
  RecordingAudioBackend& recorder = *backend;
  AudioService::set_backend(std::move(backend));
  ClassRegistry registry;
  register_audio_classes(registry);
  const ClassInfo* info = registry.find("AudioSource");
  ASSERT_NE(info, nullptr);

  World world;
  Object& o = world.create_object("BackgroundMusic");
  auto& source = static_cast<AudioSource&>(o.add_component(registry.create("AudioSource")));
  ClipContext context;
  for (auto [name, text] : {std::pair{"clip", "Sounds/theme"}, {"volume", "0.4"}, {"loop", "true"}, {"mute", "0"}}) {
    const FieldInfo* field = info->field(name);
    ASSERT_NE(field, nullptr) << name;
    // Compiling parses the text without an object; applying then writes the result into the
    // source, with the context turning the path into a clip. An empty error means success in both
    // steps.
    CompiledField compiled = field->compile(text);
    ASSERT_TRUE(compiled.error.empty()) << compiled.error;
    EXPECT_EQ(compiled.apply(source, context), "");
  }
  // Text that is not a number is already refused at the compile step, before a component is
  // touched.
  EXPECT_TRUE(info->field("volume")->compile("loud").error.size() > 0);
  info->method("play")->call(source, ClassValue{});
  ASSERT_EQ(recorder.records().size(), 1u);
  const AudioRecord& r = recorder.records()[0];
  EXPECT_EQ(r.clip, "Sounds/theme");
  EXPECT_EQ(r.source, "BackgroundMusic");
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_EQ(r.playback, AudioPlayback::Loop);
  info->method("stop")->call(source, ClassValue{});
  EXPECT_FALSE(source.is_playing());
  AudioService::set_backend(nullptr);
}

} // namespace
