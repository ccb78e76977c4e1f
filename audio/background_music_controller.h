#pragma once

#include "app/singleton.h"
#include "engine/assets/resource_types.h"
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"

class AudioManager;

// Plays the background music on BackgroundSource and follows the music switch of AudioManager.
// The music keeps playing across every screen; only the switch stops it. The source's starting
// clip, looping and volume come from the scene; on the first frame the volume rises to 0.7.
class BackgroundMusicController
    : public wb::Registered<BackgroundMusicController, Singleton<BackgroundMusicController>> {
public:
  wb::Ref<wb::AudioSource> BackgroundSource;
  wb::SoundClip MainMenuMusic;

  // Ignores its argument: the switch is read from AudioManager, so a late or repeated
  // announcement still leaves the music as the switch is now.
  void AudioManager_OnMusicStatusChangedEvent(bool obj);

  // Brings the home screen's music back when the home screen returns: unless it already plays
  // (or music is off), the current music falls to 0.3 over 1 s, and 0.9 s after the call the home
  // music starts, rising to 0.7 over 1.3 s. A second call restarts the change.
  void MainMenuBackgroundMusic();
  // Plays CurrentClip once on BackgroundSource beside the music, after Delay seconds, unless the
  // sound switch is off at the call.
  void PlayClip(wb::SoundClip CurrentClip, float Delay);

  static void bind(wb::ClassBinder<BackgroundMusicController>& c);

protected:
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  wb::Sequence MainMenuBackgroundMusicSequence();
  wb::Sequence PlayClipSequence(wb::SoundClip CurrentClip, float Delay);
  void FadeVolume(wb::AudioSource& source, float end, float seconds);

  // The AudioManager whose event this controller is subscribed to, so that it unsubscribes from
  // that one (and never creates a controller while the scene is being torn down).
  wb::Ref<AudioManager> m_subscribedTo;
};
