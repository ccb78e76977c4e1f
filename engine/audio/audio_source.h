#pragma once

#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wb {

template <class T> class ClassBinder;

// A sound emitter on an object. It plays its own clip (play / stop, looping or once) and any
// number of overlapping one-shots beside it. Its volume and mute apply at once to everything it
// plays, one-shots included. Deactivating or destroying its object, or disabling it, stops every
// sound it plays; an inactive source refuses to play (with a log line).
class AudioSource : public Cloneable<AudioSource> {
public:
  AudioSource() = default;
  // A copy has the clip and the settings, and plays nothing.
  AudioSource(const AudioSource& other);

  const SoundClip& clip() const { return m_clip; }
  // Takes effect at the next play(); what plays now plays on. An empty clip means none.
  void set_clip(SoundClip clip);
  bool has_clip(const SoundClip& clip) const;

  float volume() const { return m_volume; }
  // Clamped to 0..1.
  void set_volume(float volume);
  bool loop() const { return m_loop; }
  // Takes effect at the next play().
  void set_loop(bool loop) { m_loop = loop; }
  bool mute() const { return m_mute; }
  void set_mute(bool mute);

  // Stops this source's clip if it plays and starts it from the beginning. One-shots play on.
  void play();
  // Stops everything this source plays, one-shots included.
  void stop();
  // Plays clip once beside whatever plays, at the source's volume times volume_scale.
  void play_one_shot(const SoundClip& clip, float volume_scale = 1.0f);

  // Whether the clip started by play() still sounds.
  bool is_playing() const;
  std::size_t one_shots_playing() const;

  std::string_view class_name() const override { return "AudioSource"; }
  // Template fields "clip" (a sound by path), "volume", "loop", "mute"; operations "play", "stop".
  static void bind(ClassBinder<AudioSource>& c);

protected:
  void on_disable() override { stop(); }
  void on_destroy() override { stop(); }

private:
  struct Voice {
    AudioVoiceId id = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> data; // keeps the decoded clip alive while it sounds
    float scale = 1.0f;
  };

  bool can_play(const SoundClip& clip, std::string_view what) const;
  AudioVoiceId start(const SoundClip& clip, float volume, AudioPlayback playback, AudioVoiceRole role);
  float voice_volume(float scale) const;
  bool sounds(const Voice& voice) const;
  void forget_stale();
  void prune_one_shots();
  void apply_volume();

  SoundClip m_clip;
  float m_volume = 1.0f;
  bool m_loop = false;
  bool m_mute = false;
  Voice m_main;
  std::vector<Voice> m_one_shots;
  std::uint64_t m_generation = 0; // of the backend that owns the voices
};

} // namespace wb
