#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wb {

// Encodes interleaved float samples in [-1, 1] as one Ogg Vorbis stream with the reference encoder,
// at a quality from -0.1 to 1 (variable bit rate), with the given stream serial; the same samples
// always give the same bytes. Fails only for a format the encoder has no setup for.
Result<std::vector<std::uint8_t>> encode_vorbis(std::span<const float> frames, int channels, int rate, float quality,
                                                std::uint32_t serial);

} // namespace wb
