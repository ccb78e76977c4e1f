#pragma once

#include "tools/sound_synth/sample_buffer.h"

#include <filesystem>

namespace wb::tools {

// Writes buffer as a mono 16-bit PCM WAV file (the encoder's input). Samples are expected within
// -1..1; anything beyond is an error rather than a silent clip.
void write_wav(const std::filesystem::path& path, const SampleBuffer& buffer);

} // namespace wb::tools
