#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"

namespace wb::host {

// The headless runner's audio: a recording backend whose sounds last as long as the real clips.
// Each clip is decoded by the decoder the window's mixer uses, so that no sound device (nor a
// mixer with its audio thread) is opened for a run that makes no sound, and a run refuses and
// measures every clip as the window does.
class MeasuredRecordingBackend final : public AudioBackend {
public:
  RecordingAudioBackend& recorder() { return m_recorder; }

  std::optional<DecodedSound> load(const SoundClip& clip) override;
  void unload(AudioBufferId buffer) override { m_recorder.unload(buffer); }
  AudioVoiceId play(const AudioPlayRequest& request) override { return m_recorder.play(request); }
  void stop(AudioVoiceId voice) override { m_recorder.stop(voice); }
  void set_volume(AudioVoiceId voice, float volume) override { m_recorder.set_volume(voice, volume); }
  bool is_playing(AudioVoiceId voice) const override { return m_recorder.is_playing(voice); }

private:
  RecordingAudioBackend m_recorder;
};

} // namespace wb::host
