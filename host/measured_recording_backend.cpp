#include "host/measured_recording_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/audio/sound_decoder.h"

namespace wb::host {

std::optional<DecodedSound> MeasuredRecordingBackend::load(const SoundClip& clip) {
  if (clip.is_valid() && clip.length_seconds() <= 0.0f) {
    // Decoded as the window's mixer decodes it, so that a run refuses what the window refuses and
    // times every sound as long as the window plays it. The samples themselves are dropped.
    std::optional<DecodedPcm> pcm = SoundDecoder::decode_clip(clip);
    if (!pcm) return std::nullopt;
    m_recorder.set_clip_length(clip.name(), static_cast<float>(pcm->seconds()));
  }
  return m_recorder.load(clip);
}

} // namespace wb::host
