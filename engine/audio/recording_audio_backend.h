#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_record.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wb {

// The audio output of tests and the headless runner: it plays nothing and records every start,
// stop and volume change of a sound that is playing, stamped with the current world's clock. A
// sound played once "plays" for its clip's length in real time (a clip of unknown length for
// default_length(), or for what set_clip_length() says); a looping one until it is stopped.
class RecordingAudioBackend final : public AudioBackend {
public:
  using Listener = std::function<void(const AudioRecord&)>;

  // Called with each record as it is made (the headless runner writes trace lines from it).
  void set_listener(Listener listener) { m_listener = std::move(listener); }

  const std::vector<AudioRecord>& records() const { return m_records; }
  std::vector<AudioRecord> records(AudioRecordKind kind) const;
  void clear_records() { m_records.clear(); }

  void set_clip_length(std::string clip_name, float seconds) { m_lengths[std::move(clip_name)] = seconds; }
  float default_length() const { return m_default_length; }
  void set_default_length(float seconds) { m_default_length = seconds; }
  // Makes load() fail for clips of this name, as for undecodable bytes.
  void refuse_clip(std::string clip_name) { m_refused.push_back(std::move(clip_name)); }

  std::size_t playing_count() const;
  std::size_t loaded_count() const { return m_buffers.size(); }

  std::optional<DecodedSound> load(const SoundClip& clip) override;
  void unload(AudioBufferId buffer) override;
  AudioVoiceId play(const AudioPlayRequest& request) override;
  void stop(AudioVoiceId voice) override;
  void set_volume(AudioVoiceId voice, float volume) override;
  bool is_playing(AudioVoiceId voice) const override;

private:
  struct Buffer {
    std::string clip;
    float length = 0.0f;
  };
  struct Voice {
    AudioBufferId buffer = 0;
    std::string source;
    std::string source_path;
    std::string clip;
    AudioPlayback playback = AudioPlayback::Once;
    float volume = 1.0f;
    double started = 0.0; // real time
    float length = 0.0f;
    bool stopped = false;
  };

  bool sounds(const Voice& voice) const;
  void record(AudioRecordKind kind, const Voice& voice, AudioVoiceId id);
  void drop_finished();

  std::unordered_map<AudioBufferId, Buffer> m_buffers;
  std::unordered_map<AudioVoiceId, Voice> m_voices;
  std::unordered_map<std::string, float> m_lengths;
  std::vector<std::string> m_refused;
  std::vector<AudioRecord> m_records;
  Listener m_listener;
  float m_default_length = 1.0f;
  AudioBufferId m_next_buffer = 1;
  AudioVoiceId m_next_voice = 1;
};

} // namespace wb
