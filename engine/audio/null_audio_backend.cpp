/*
 * Gives each valid clip a fresh nonzero buffer id without decoding anything.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/assets/sound_clip.h"

namespace wb {

std::optional<DecodedSound> NullAudioBackend::load(const SoundClip& clip) {
  if (!clip.is_valid()) return std::nullopt;
  return DecodedSound{m_next++, clip.length_seconds()};
}

} // namespace wb
