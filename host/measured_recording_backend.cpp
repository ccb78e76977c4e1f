#include "host/measured_recording_backend.h"

#include "engine/assets/sound_clip.h"
#include "host/mixer_audio_backend.h"

namespace wb::host {

MeasuredRecordingBackend::MeasuredRecordingBackend(std::unique_ptr<MixerAudioBackend> meter)
    : m_meter(std::move(meter)) {}

MeasuredRecordingBackend::~MeasuredRecordingBackend() = default;

std::optional<DecodedSound> MeasuredRecordingBackend::load(const SoundClip& clip) {
  if (m_meter && clip.is_valid() && clip.length_seconds() <= 0.0f) {
    // A clip the mixer cannot decode is refused, as the window's audio would refuse it.
    auto decoded = m_meter->load(clip);
    if (!decoded) return std::nullopt;
    m_meter->unload(decoded->buffer);
    m_recorder.set_clip_length(clip.name(), decoded->length_seconds);
  }
  return m_recorder.load(clip);
}

} // namespace wb::host
