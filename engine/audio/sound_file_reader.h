#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wb {

// A sound file's sound, its channels mixed down to one, at the file's own rate.
struct MonoSound {
  int rate = 0;
  std::vector<float> samples;
};

// Reads a sound file a parent chose for a word's voice: WAV (every encoding of it that libsndfile
// reads, including RF64 and WAVE_FORMAT_EXTENSIBLE), Ogg Vorbis (through SoundDecoder, the decoder
// the audio outputs play with, so at its rates and channels) or Ogg Opus (libopusfile, the
// reference reader), whatever its rate (VoiceClipMaker's input limits) and channels (up to its
// limit). Anything else is refused by the
// first bytes, before any decoder sees it. Nothing the file says of itself sets how much is
// decoded: a file larger than VoiceClipMaker::k_max_file_bytes is refused unread, one whose header
// claims more than k_max_input_seconds is refused before decoding, and the samples are counted as
// they come, so a header that claims less than the file holds costs no more. The refusals are the
// parent's sentences of voice_clip_text.
Result<MonoSound> read_sound_file(std::span<const std::uint8_t> bytes);

} // namespace wb
