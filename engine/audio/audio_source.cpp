/*
 * Plays a clip and one-shots through the current backend and keeps a Voice for each sound it
 * started. Operations that start, stop or adjust voices call forget_stale() first, so that ids
 * from a replaced backend never reach the new one. A voice that ends by itself sends no word:
 * sounds() asks the backend, and ended one-shots are swept out when another starts or the volume
 * changes.
 */
#include "engine/audio/audio_source.h"

#include "engine/assets/resource_types.h"
#include "engine/audio/audio_service.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <algorithm>

namespace wb {

// The voices and the generation keep their defaults; with copied ids, the copy could stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), m_clip(other.m_clip), m_volume(other.m_volume), m_loop(other.m_loop), m_mute(other.m_mute) {}

void AudioSource::bind(ClassBinder<AudioSource>& c) {
  c.property("clip", &AudioSource::set_clip);
  c.property("volume", &AudioSource::set_volume);
  c.property("loop", &AudioSource::set_loop);
  c.property("mute", &AudioSource::set_mute);
  c.method("play", &AudioSource::play);
  c.method("stop", &AudioSource::stop);
}

void AudioSource::set_clip(SoundClip clip) { m_clip = std::move(clip); }

bool AudioSource::has_clip(const SoundClip& clip) const {
  if (!m_clip.is_valid() || !clip.is_valid()) return false;
  // Clips loaded twice from one asset hold equal bytes of their own.
  return m_clip.shared_bytes() == clip.shared_bytes() ||
         (m_clip.name() == clip.name() && m_clip.bytes() == clip.bytes());
}

void AudioSource::set_volume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a source already at 1 changes nothing.
  if (volume == m_volume) return;
  m_volume = volume;
  apply_volume();
}

void AudioSource::set_mute(bool mute) {
  if (mute == m_mute) return;
  m_mute = mute;
  apply_volume();
}

// The product is clamped too, as a one-shot's scale may exceed 1: 0.8 times 1.5 is 1.2 and plays
// at 1.
float AudioSource::voice_volume(float scale) const { return m_mute ? 0.0f : std::clamp(m_volume * scale, 0.0f, 1.0f); }

// Voices of a backend that has since been replaced are gone with it.
void AudioSource::forget_stale() {
  if (m_generation == AudioService::generation()) return;
  m_main = {};
  m_one_shots.clear();
  m_generation = AudioService::generation();
}

// Checks the generation itself, because const callers cannot run forget_stale() first.
bool AudioSource::sounds(const Voice& voice) const {
  return voice.id != 0 && m_generation == AudioService::generation() && AudioService::backend().is_playing(voice.id);
}

void AudioSource::prune_one_shots() {
  std::erase_if(m_one_shots, [&](const Voice& v) { return !sounds(v); });
}

void AudioSource::apply_volume() {
  // After these two calls the remaining one-shots are current and sounding, so the loop below
  // needs no test.
  forget_stale();
  prune_one_shots();
  AudioBackend& backend = AudioService::backend();
  if (sounds(m_main)) backend.set_volume(m_main.id, voice_volume(m_main.scale));
  for (auto& v : m_one_shots) backend.set_volume(v.id, voice_volume(v.scale));
}

bool AudioSource::can_play(const SoundClip& clip, std::string_view what) const {
  if (!is_active_and_enabled()) {
    log_warning("audio source '{}' is not active: {} ignored", object().name(), what);
    return false;
  }
  if (!clip.is_valid()) {
    log_debug("audio source '{}': {} without a clip plays nothing", object().name(), what);
    return false;
  }
  return true;
}

AudioVoiceId AudioSource::start(const SoundClip& clip, float volume, AudioPlayback playback, AudioVoiceRole role) {
  std::optional<DecodedSound> sound = AudioService::decode(clip);
  if (!sound) return 0;
  // Held in a local because the request carries only a view of it.
  std::string path = object().path();
  return AudioService::backend().play({sound->buffer, volume, playback, role, object().name(), path, clip.name()});
}

void AudioSource::play() {
  forget_stale();
  // Happens before can_play(), so the old voice stops even when the new start is refused.
  if (m_main.id != 0) {
    AudioService::backend().stop(m_main.id);
    m_main = {};
  }
  if (!can_play(m_clip, "play")) return;
  // A clip of unknown length takes it from the decoded sound; start() then finds that decode in
  // the service's list.
  if (m_clip.length_seconds() <= 0.0f)
    if (auto sound = AudioService::decode(m_clip)) m_clip.set_length_seconds(sound->length_seconds);
  AudioVoiceId id =
      start(m_clip, voice_volume(1.0f), m_loop ? AudioPlayback::Loop : AudioPlayback::Once, AudioVoiceRole::Clip);
  // Holding the bytes keeps the service's weak reference from expiring, which would let the buffer
  // be freed while it plays.
  if (id != 0) m_main = {id, m_clip.shared_bytes(), 1.0f};
}

void AudioSource::stop() {
  forget_stale();
  AudioBackend& backend = AudioService::backend();
  if (m_main.id != 0) backend.stop(m_main.id);
  for (auto& v : m_one_shots) backend.stop(v.id);
  m_main = {};
  m_one_shots.clear();
}

void AudioSource::play_one_shot(const SoundClip& clip, float volume_scale) {
  forget_stale();
  if (!can_play(clip, "one-shot")) return;
  // Keeps the list from growing with every one-shot ever played.
  prune_one_shots();
  // Scales above 1 are kept unclamped, since they still count at a lower volume: 2 times 0.3 plays
  // at 0.6.
  volume_scale = std::max(0.0f, volume_scale);
  AudioVoiceId id = start(clip, voice_volume(volume_scale), AudioPlayback::Once, AudioVoiceRole::OneShot);
  if (id != 0) m_one_shots.push_back({id, clip.shared_bytes(), volume_scale});
}

bool AudioSource::is_playing() const { return sounds(m_main); }

std::size_t AudioSource::one_shots_playing() const {
  return static_cast<std::size_t>(
      std::count_if(m_one_shots.begin(), m_one_shots.end(), [&](const Voice& v) { return sounds(v); }));
}

} // namespace wb
