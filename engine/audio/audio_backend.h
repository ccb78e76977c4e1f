#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wb {

class SoundClip;

// A decoded sound held by the backend; 0 is none.
using AudioBufferId = std::uint64_t;
// One sound playing on a channel; 0 is none. A backend never hands out the same id twice, so a
// stale id is harmless: it simply no longer plays.
using AudioVoiceId = std::uint64_t;

struct DecodedSound {
  AudioBufferId buffer = 0;
  float length_seconds = 0.0f;
};

enum class AudioPlayback : std::uint8_t { Once, Loop };

// Why a source plays a sound: its own clip (play) or an overlapping one-shot. Backends mix both
// alike; logs and traces tell them apart.
enum class AudioVoiceRole : std::uint8_t { Clip, OneShot };

struct AudioPlayRequest {
  AudioBufferId buffer = 0;
  float volume = 1.0f; // 0..1: the source's volume, times a one-shot's scale, 0 while muted
  AudioPlayback playback = AudioPlayback::Once;
  AudioVoiceRole role = AudioVoiceRole::Clip;
  // Who plays what, for logs and traces; valid only during the call.
  std::string_view source;
  std::string_view source_path;
  std::string_view clip;
};

// The sound output, implemented by the host (a mixer on the audio device) and by tests (a
// recorder). The engine's audio sources are its only callers.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  // Decodes a clip's encoded bytes; nothing when they are not a sound this backend can play.
  virtual std::optional<DecodedSound> load(const SoundClip& clip) = 0;
  // Frees a decoded sound, stopping whatever still plays it.
  virtual void unload(AudioBufferId buffer) = 0;

  // Starts a sound on a free channel; 0 when none could be started.
  virtual AudioVoiceId play(const AudioPlayRequest& request) = 0;
  virtual void stop(AudioVoiceId voice) = 0;
  virtual void set_volume(AudioVoiceId voice, float volume) = 0;
  // False once a sound played once has ended, after stop(), and for unknown ids.
  virtual bool is_playing(AudioVoiceId voice) const = 0;
};

} // namespace wb
