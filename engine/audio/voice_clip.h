#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wb {

// A spoken word made ready to keep as a card's voice: silence cut at both ends, its loudness
// brought to that of the shipped clips, encoded as mono Ogg Vorbis (what every audio output plays).
struct VoiceClip {
  std::vector<std::uint8_t> ogg;
  double seconds = 0;       // after trimming
  double loudness_lufs = 0; // of the encoded clip, measured again after levelling
};

// Turns recordings and sound files into voice clips. A take that is silent, clipped or too short is
// refused with a sentence a parent can read, and nothing is made.
class VoiceClipMaker {
public:
  // The level of the shipped word clips.
  static constexpr double k_target_lufs = -18.0;
  // The longest take kept, in seconds.
  static constexpr double k_max_seconds = 5.0;

  // From recorded mono samples in [-1, 1] at sample_rate.
  static Result<VoiceClip> from_samples(std::span<const float> samples, int sample_rate);
  // From the bytes of a sound file (WAV, Ogg Vorbis, Ogg Opus).
  static Result<VoiceClip> from_file(std::span<const std::uint8_t> file_bytes);
};

} // namespace wb
