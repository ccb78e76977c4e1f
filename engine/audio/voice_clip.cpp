#include "engine/audio/voice_clip.h"

namespace wb {

// Placeholder until the processing lands: every take is refused with a plain reason.
Result<VoiceClip> VoiceClipMaker::from_samples(std::span<const float>, int) {
  return Error{{}, 0, "Recording a voice is not available yet."};
}

Result<VoiceClip> VoiceClipMaker::from_file(std::span<const std::uint8_t>) {
  return Error{{}, 0, "Importing a sound is not available yet."};
}

} // namespace wb
