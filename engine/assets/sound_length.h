#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <optional>
#include <span>

namespace wb {

// The length of an encoded sound as its headers state it, read without decoding a sample, so that
// a clip can be refused before a decoder turns a few compressed megabytes into gigabytes:
//  - WAV (RIFF or RF64): the data chunk's bytes (no more than the file holds) over the frame
//    size of its format, taking 4 bits a sample for ADPCM, the densest format decoders read;
//  - Ogg Vorbis or Ogg Opus: the end position of each logical stream over its sample rate,
//    summed over the streams chained in the file;
//  - AIFF: the sample frames of its COMM chunk over its rate;
//  - VOC: its blocks of sound and of silence, summed.
// These are all the kinds of sound the host's mixer reads. Other kinds of bytes have no length
// here: nothing, for the audio layer to decode or refuse.
class SoundLength {
public:
  // The seconds, nothing for bytes of another kind, or why the headers of a file of one of the
  // kinds above cannot be read.
  static Result<std::optional<double>> of(std::span<const std::uint8_t> bytes);
};

} // namespace wb
