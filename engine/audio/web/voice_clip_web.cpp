#include "engine/audio/voice_clip.h"

namespace wb {

// The browser build does not carry the libraries that read, measure and encode a voice yet: every
// take and sound file is refused with a plain reason, and the card keeps its own voice.
namespace {
constexpr char k_not_in_browser[] = "Giving a word your own voice is not available in the browser yet.";
}

Result<VoiceClip> VoiceClipMaker::from_samples(std::span<const float>, int) { return failure(k_not_in_browser); }

Result<VoiceClip> VoiceClipMaker::from_file(std::span<const std::uint8_t>) { return failure(k_not_in_browser); }

} // namespace wb
