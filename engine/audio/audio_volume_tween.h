#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/tween/tween_property.h"
#include "engine/tween/tween_service.h"

namespace wb {

// An audio source's volume as a tween property; the end value is kept within 0..1.
inline constexpr TweenProperty<AudioSource, float> k_audio_volume{
    [](const AudioSource& source) { return source.volume(); },
    [](AudioSource& source, float volume) { source.set_volume(volume); }, TweenClamp::ZeroToOne};

// Fades source's volume to end over duration seconds on its world's tween service:
//   tween_volume(music, 0.7f, 0.3f).ease(Ease::Linear);
inline Tween tween_volume(AudioSource& source, float end, float duration) {
  return source.world().tweens().to(source, k_audio_volume, end, duration);
}

} // namespace wb
