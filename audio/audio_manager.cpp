/*
 * Keeps the music and sound switches, stores changes to them and plays the click sounds.
 * initAudioStatus reads the switches from the current child, and initPlayAudioFirstTime tells
 * subscribers what they are. A setter works the other way: it updates the field, the preference
 * copy and the child's value, then raises the event.
 */
#include "audio/audio_manager.h"

#include "audio/current_child_values.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "storage/stored_preferences.h"

namespace {
// The child's values bear the names of the preference copies.
const std::string k_music_key(StoredPreferences::isMusicEnabled.name);
const std::string k_sound_key(StoredPreferences::isSoundEnabled.name);
} // namespace

void AudioManager::bind(wb::ClassBinder<AudioManager>& c) {
  c.field("buttonClickSound", &AudioManager::buttonClickSound);
  c.field("gamePlayClickSound", &AudioManager::gamePlayClickSound);
  c.field("audioSource", &AudioManager::audioSource);
  c.method("SetMusicStatus", &AudioManager::SetMusicStatus);
  c.method("SetSoundStatus", &AudioManager::SetSoundStatus);
  c.method("ToggleMusicStatus", &AudioManager::ToggleMusicStatus);
  c.method("ToggleSoundStatus", &AudioManager::ToggleSoundStatus);
  c.method("PlayButtonClickSound", &AudioManager::PlayButtonClickSound);
  c.method("PlayGameplayClickSound", &AudioManager::PlayGameplayClickSound);
}

void AudioManager::on_create() {
  // A source set in the scene wins; otherwise the one on the same object is taken. If there is
  // none either, clicks are skipped with a debug message.
  if (!audioSource) audioSource = object().get_component<wb::AudioSource>();
}

// Stored 0 means on; any other number, and the 1 of a missing document, means off.
bool AudioManager::ReadSwitch(const std::string& key) { return CurrentChildValues::GetCurrentChildValueInt(key) == 0; }

// SetMusicStatus(false), for example, stores 1 and "1"; a later ReadSwitch then finds that 1 is
// not 0 and returns false, so music stays off.
void AudioManager::StoreSwitch(StoredPreferences::WriteOnlyIntKey key, bool Status) {
  // Nothing reads the preference copy back, but it is kept in step and saved at once.
  StoredPreferences::Set(key, Status ? 0 : 1);
  StoredPreferences::Save();
  CurrentChildValues::SetCurrentChildValue(std::string(key.name), Status ? "0" : "1", true);
}

void AudioManager::initAudioStatus() {
  // The fields begin as true, but with no child document loaded both become false here.
  MusicStatus = ReadSwitch(k_music_key);
  SoundStatus = ReadSwitch(k_sound_key);
}

void AudioManager::initPlayAudioFirstTime() {
  if (OnMusicStatusChangedEvent.has_subscribers()) OnMusicStatusChangedEvent.raise(MusicStatus);
  if (OnSoundStatusChangedEvent.has_subscribers()) OnSoundStatusChangedEvent.raise(SoundStatus);
}

void AudioManager::SetMusicStatus(bool Status) {
  // Set before the event is raised, because BackgroundMusicController ignores the event's argument
  // and reads this field.
  MusicStatus = Status;
  StoreSwitch(StoredPreferences::isMusicEnabled, Status);
  if (OnMusicStatusChangedEvent.has_subscribers()) OnMusicStatusChangedEvent.raise(MusicStatus);
}

void AudioManager::SetSoundStatus(bool Status) {
  SoundStatus = Status;
  StoreSwitch(StoredPreferences::isSoundEnabled, Status);
  if (OnSoundStatusChangedEvent.has_subscribers()) OnSoundStatusChangedEvent.raise(SoundStatus);
}

void AudioManager::PlayButtonClickSound() { PlayClickSound(buttonClickSound); }

void AudioManager::PlayGameplayClickSound() { PlayClickSound(gamePlayClickSound); }

void AudioManager::PlayClickSound(const wb::SoundClip& clip) {
  // Clicks follow the sound switch alone; the music switch has no say.
  if (!SoundStatus) return;
  wb::AudioSource* source = audioSource.get();
  if (!source) {
    wb::log_debug("AudioManager: no audio source, click not played");
    return;
  }
  source->play_one_shot(clip);
}
