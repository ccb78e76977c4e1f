#pragma once

#include "engine/audio/audio_backend.h"

namespace wb {

// Silence: what the engine uses until the host installs its output. Clips "decode" to their known
// length, and nothing ever plays.
class NullAudioBackend final : public AudioBackend {
public:
  std::optional<DecodedSound> load(const SoundClip& clip) override;
  void unload(AudioBufferId) override {}
  AudioVoiceId play(const AudioPlayRequest&) override { return 0; }
  void stop(AudioVoiceId) override {}
  void set_volume(AudioVoiceId, float) override {}
  bool is_playing(AudioVoiceId) const override { return false; }

private:
  AudioBufferId m_next = 1;
};

} // namespace wb
