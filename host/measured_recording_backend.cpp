#include "host/measured_recording_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/assets/sound_length.h"
#include "engine/core/log.h"

namespace wb::host {

std::optional<DecodedSound> MeasuredRecordingBackend::load(const SoundClip& clip) {
  if (clip.is_valid() && clip.length_seconds() <= 0.0f) {
    Result<std::optional<double>> length = SoundLength::of(clip.bytes());
    if (!length) {
      log_warning("audio: cannot decode '{}': {}", clip.name(), length.error().message);
      return std::nullopt;
    }
    if (!length.value()) {
      log_warning("audio: cannot decode '{}': not a kind of sound the mixer reads", clip.name());
      return std::nullopt;
    }
    m_recorder.set_clip_length(clip.name(), static_cast<float>(*length.value()));
  }
  return m_recorder.load(clip);
}

} // namespace wb::host
