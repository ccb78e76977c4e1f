#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace wb::host {

// Real sound through SDL2_mixer: clips are decoded from their bytes in memory by SoundDecoder (Ogg
// Vorbis, never more than its limit, and the headless runner decodes alike), converted to the
// device's format and handed to the mixer as chunks whose samples this backend owns; the mixer's
// own decoders, which trust what a file says of its length, never see a file. Every sound plays
// on a mixer channel of its own, so one-shots overlap freely and a looping clip serves as music.
// When every channel is busy, more are allocated, up to a limit.
class MixerAudioBackend final : public AudioBackend {
public:
  // Null, with a log line, when the audio device cannot be opened (the app then runs silent).
  // SDL's audio subsystem must be initialised.
  static std::unique_ptr<MixerAudioBackend> open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::optional<DecodedSound> load(const SoundClip& clip) override;
  void unload(AudioBufferId buffer) override;
  AudioVoiceId play(const AudioPlayRequest& request) override;
  void stop(AudioVoiceId voice) override;
  void set_volume(AudioVoiceId voice, float volume) override;
  bool is_playing(AudioVoiceId voice) const override;

  // Holds every channel while the app is paused (minimised) and lets them play on after.
  void set_device_paused(bool paused);

  static constexpr int k_initial_channels = 16;
  static constexpr int k_max_channels = 128;

private:
  // One decoded sound: the mixer's chunk and the samples it plays, which it does not own.
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> samples;
  };

  MixerAudioBackend(int frequency, std::uint16_t format, int channels);
  int free_channel();
  // The channel a voice plays on, or -1 once it has ended or its channel went to another sound.
  int channel_of(AudioVoiceId voice) const;

  int m_frequency;
  std::uint16_t m_format;
  int m_channels;
  std::unordered_map<AudioBufferId, Sound> m_sounds;
  // The voice each channel was last given; a channel is reused only once it is silent.
  std::vector<AudioVoiceId> m_channel_voice;
  std::unordered_map<AudioVoiceId, int> m_voice_channel;
  AudioBufferId m_next_buffer = 1;
  AudioVoiceId m_next_voice = 1;
};

} // namespace wb::host
