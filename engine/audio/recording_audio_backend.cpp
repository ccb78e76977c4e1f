/*
 * Stands in for an audio device by keeping a table of loaded buffers and a table of voices, and
 * working out from the world's clock whether a voice still sounds. A buffer gets its length when
 * it is loaded and hands it to each voice started from it. Nothing ticks: a voice ends when the
 * clock passes its end, and its entry stays until a later play() sweeps it out. Starts, stops and
 * volume changes pass through record(), which stores them and then tells the listener.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/core/world.h"

#include <algorithm>

namespace wb {

namespace {

double game_time() {
  World* w = World::current();
  return w ? w->clock().time() : 0.0;
}

double real_time() {
  World* w = World::current();
  return w ? w->clock().realtime_since_startup() : 0.0;
}

} // namespace

std::string_view to_string(AudioRecordKind kind) {
  switch (kind) {
  case AudioRecordKind::Play: return "play";
  case AudioRecordKind::OneShot: return "oneshot";
  case AudioRecordKind::Stop: return "stop";
  case AudioRecordKind::Volume: return "volume";
  }
  return "?";
}

std::vector<AudioRecord> RecordingAudioBackend::records(AudioRecordKind kind) const {
  std::vector<AudioRecord> out;
  std::copy_if(m_records.begin(), m_records.end(), std::back_inserter(out),
               [&](const AudioRecord& r) { return r.kind == kind; });
  return out;
}

// A length set by name wins over the clip's own, and a result of zero or less falls back to the
// default. A clip reporting 0 with 2.5 set gives 2.5; with nothing set it gives m_default_length.
// Each successful call makes a new buffer, even for a clip loaded before.
std::optional<DecodedSound> RecordingAudioBackend::load(const SoundClip& clip) {
  if (!clip.is_valid() || std::find(m_refused.begin(), m_refused.end(), clip.name()) != m_refused.end())
    return std::nullopt;
  float length = clip.length_seconds();
  if (auto it = m_lengths.find(clip.name()); it != m_lengths.end()) length = it->second;
  if (length <= 0.0f) length = m_default_length;
  AudioBufferId id = m_next_buffer++;
  m_buffers[id] = {clip.name(), length};
  return DecodedSound{id, length};
}

void RecordingAudioBackend::unload(AudioBufferId buffer) {
  // stop() marks a voice and leaves its entry in the map, so it can be called while walking the
  // map.
  for (auto& [id, v] : m_voices)
    if (v.buffer == buffer) stop(id);
  m_buffers.erase(buffer);
}

bool RecordingAudioBackend::sounds(const Voice& v) const {
  if (v.stopped) return false;
  // The end is exclusive: a 2 second voice started at 10.0 sounds at 11.9 but not at 12.0. Without
  // a world the clock reads 0.
  return v.playback == AudioPlayback::Loop || real_time() < v.started + static_cast<double>(v.length);
}

void RecordingAudioBackend::drop_finished() {
  std::erase_if(m_voices, [&](const auto& entry) { return !sounds(entry.second); });
}

void RecordingAudioBackend::record(AudioRecordKind kind, const Voice& v, AudioVoiceId id) {
  m_records.push_back({kind, game_time(), real_time(), v.source, v.source_path, v.clip, v.volume, v.playback, id});
  if (m_listener) m_listener(m_records.back());
}

AudioVoiceId RecordingAudioBackend::play(const AudioPlayRequest& request) {
  auto buffer = m_buffers.find(request.buffer);
  if (buffer == m_buffers.end()) return 0;
  // Sweeping before the insert keeps the map from growing with every sound played. Ids are not
  // reused, so an old id finds no entry and reads as not playing.
  drop_finished();
  AudioVoiceId id = m_next_voice++;
  Voice& v = m_voices[id];
  v = {request.buffer,
       std::string(request.source),
       std::string(request.source_path),
       std::string(request.clip),
       request.playback,
       request.volume,
       real_time(),
       buffer->second.length};
  record(request.role == AudioVoiceRole::OneShot ? AudioRecordKind::OneShot : AudioRecordKind::Play, v, id);
  return id;
}

void RecordingAudioBackend::stop(AudioVoiceId voice) {
  auto it = m_voices.find(voice);
  // A voice that ran out by itself leaves no Stop record, and a second stop adds none.
  if (it == m_voices.end() || !sounds(it->second)) return;
  it->second.stopped = true;
  record(AudioRecordKind::Stop, it->second, voice);
}

void RecordingAudioBackend::set_volume(AudioVoiceId voice, float volume) {
  auto it = m_voices.find(voice);
  if (it == m_voices.end() || !sounds(it->second) || it->second.volume == volume) return;
  it->second.volume = volume;
  record(AudioRecordKind::Volume, it->second, voice);
}

bool RecordingAudioBackend::is_playing(AudioVoiceId voice) const {
  auto it = m_voices.find(voice);
  return it != m_voices.end() && sounds(it->second);
}

std::size_t RecordingAudioBackend::playing_count() const {
  return static_cast<std::size_t>(
      std::count_if(m_voices.begin(), m_voices.end(), [&](const auto& entry) { return sounds(entry.second); }));
}

} // namespace wb
