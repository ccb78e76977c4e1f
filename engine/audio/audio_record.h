#pragma once

#include "engine/audio/audio_backend.h"

#include <string>
#include <string_view>

namespace wb {

enum class AudioRecordKind : std::uint8_t { Play, OneShot, Stop, Volume };

// "play", "oneshot", "stop", "volume": the words traces use.
std::string_view to_string(AudioRecordKind kind);

// One thing a source asked of the recording backend, with the world clock's times.
struct AudioRecord {
  AudioRecordKind kind = AudioRecordKind::Play;
  double time = 0.0;       // game time
  double realtime = 0.0;   // real time since start
  std::string source;      // the source object's name
  std::string source_path; // its path from the scene root
  std::string clip;
  float volume = 1.0f; // at the start, or the new volume
  AudioPlayback playback = AudioPlayback::Once;
  AudioVoiceId voice = 0;
};

} // namespace wb
