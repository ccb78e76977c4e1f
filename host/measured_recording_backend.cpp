#include "host/measured_recording_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/core/log.h"

namespace wb::host {

std::optional<DecodedSound> MeasuredRecordingBackend::load(const SoundClip& clip) {
  if (clip.is_valid() && clip.length_seconds() <= 0.0f) {
    // The clip's headers were read when it was made; a clip whose headers do not read was refused.
    std::optional<double> length = clip.header_seconds();
    if (!length) {
      log_warning("audio: cannot decode '{}': not a kind of sound the mixer reads", clip.name());
      return std::nullopt;
    }
    m_recorder.set_clip_length(clip.name(), static_cast<float>(*length));
  }
  return m_recorder.load(clip);
}

} // namespace wb::host
