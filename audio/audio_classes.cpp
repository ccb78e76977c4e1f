/*
 * Adds the two audio controllers to a class registry, each under its own class name.
 */
#include "audio/audio_classes.h"

#include "audio/audio_manager.h"
#include "audio/background_music_controller.h"

#include "engine/core/class_registry.h"

void RegisterAudioClasses(wb::ClassRegistry& registry) {
  registry.add<AudioManager>("AudioManager");
  registry.add<BackgroundMusicController>("BackgroundMusicController");
}
