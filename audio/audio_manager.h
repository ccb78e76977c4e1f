#pragma once

#include "app/singleton.h"
#include "engine/assets/resource_types.h"
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "storage/stored_preferences.h"

#include <string>

// The current child's two sound switches (music and the click sounds of controls) and the click
// sounds themselves. The switches live in the child's document in the inverted sense of the
// stored form, "0" for on and "1" for off; a copy goes to the preference store on every change.
// Changes are announced through the two events of the single instance.
//
// It keeps its own creation step (it takes its object's audio source), so it is recorded only
// when Instance is first asked for it and its object keeps its scene name.
class AudioManager : public wb::Registered<AudioManager, Singleton<AudioManager>> {
public:
  wb::Event<bool> OnMusicStatusChangedEvent;
  wb::Event<bool> OnSoundStatusChangedEvent;
  bool MusicStatus = true;
  bool SoundStatus = true;
  wb::SoundClip buttonClickSound;
  wb::SoundClip gamePlayClickSound;
  wb::Ref<wb::AudioSource> audioSource;

  bool isMusicEnabled() const { return MusicStatus; }
  bool isSoundEnabled() const { return SoundStatus; }

  // Re-reads both switches from the current child; announces nothing.
  void initAudioStatus();
  // Announces both switches as they are, music first.
  void initPlayAudioFirstTime();

  // Set the switch, store it (preference copy saved at once, child document saved) and announce
  // it, also when it already had that state.
  void SetMusicStatus(bool Status);
  void SetSoundStatus(bool Status);
  void ToggleMusicStatus(bool state) { SetMusicStatus(state); }
  void ToggleSoundStatus(bool state) { SetSoundStatus(state); }

  // One-shot plays on the controller's own source, so quick presses overlap; silent while the
  // sound switch is off.
  void PlayButtonClickSound();
  void PlayGameplayClickSound();

  static void bind(wb::ClassBinder<AudioManager>& c);

protected:
  void on_create() override;

private:
  static bool ReadSwitch(const std::string& key);
  static void StoreSwitch(StoredPreferences::WriteOnlyIntKey key, bool Status);
  void PlayClickSound(const wb::SoundClip& clip);
};
