#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"

#include <memory>

namespace wb::host {

class MixerAudioBackend;

// The headless runner's audio: a recording backend whose sounds last as long as the real clips.
// Each clip is decoded once by a mixer on SDL's silent dummy device to learn its length, and then
// only recorded; without the mixer, clips of unknown length last the recorder's default.
class MeasuredRecordingBackend final : public AudioBackend {
public:
  explicit MeasuredRecordingBackend(std::unique_ptr<MixerAudioBackend> meter);
  ~MeasuredRecordingBackend() override;

  RecordingAudioBackend& recorder() { return m_recorder; }

  std::optional<DecodedSound> load(const SoundClip& clip) override;
  void unload(AudioBufferId buffer) override { m_recorder.unload(buffer); }
  AudioVoiceId play(const AudioPlayRequest& request) override { return m_recorder.play(request); }
  void stop(AudioVoiceId voice) override { m_recorder.stop(voice); }
  void set_volume(AudioVoiceId voice, float volume) override { m_recorder.set_volume(voice, volume); }
  bool is_playing(AudioVoiceId voice) const override { return m_recorder.is_playing(voice); }

private:
  std::unique_ptr<MixerAudioBackend> m_meter;
  RecordingAudioBackend m_recorder;
};

} // namespace wb::host
