#pragma once

#include "engine/core/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wb {

class SoundClip;

// A decoded sound: mono 16-bit samples at the rate of its file.
struct DecodedPcm {
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;

  double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(samples.size()) / rate; }
};

// Decodes the one kind of sound the app ships, Ogg Vorbis, into mono PCM (the channels of a
// stereo file mixed down), for every audio output alike: the window's mixer plays what it gives,
// and the headless runner times its sounds by it, so both accept, refuse and measure the same.
//
// Nothing the file says of itself sets how much is decoded: the samples are counted as they come
// and decoding stops, refusing the sound, once they pass max_seconds at the stream's rate, whose
// range is bounded too. A file that claims three seconds and holds hours, or a chain of streams
// that goes on for hours, costs at most the limit's samples. Every other kind of sound (FLAC, MP3,
// WAV, Ogg Opus, ...) is refused by name.
class SoundDecoder {
public:
  // The longest sound the app plays, its home music, lasts 24 s, and a spoken word a second or
  // two: a minute leaves room for longer music while holding a sound to some 5 MB.
  static constexpr double k_max_seconds = 60.0;
  static constexpr std::uint32_t k_min_rate = 8'000;
  static constexpr std::uint32_t k_max_rate = 48'000;
  static constexpr int k_max_channels = 2;
  // The most samples a decoded sound can hold, whatever its file says.
  static constexpr std::size_t k_max_samples = static_cast<std::size_t>(k_max_seconds) * k_max_rate;

  // The decoded sound, or why it is refused ("a FLAC file: only Ogg Vorbis is played", "longer
  // than 60 s" of kind TooLarge, "damaged Vorbis data", ...). max_seconds, at most k_max_seconds, lets a caller
  // hold a sound to less.
  static Result<DecodedPcm> decode(std::span<const std::uint8_t> bytes, double max_seconds = k_max_seconds);
  // A clip's sound, or nothing, with the log line that says why, for an invalid clip or one the
  // decoder refuses: what an audio output's load() does with it.
  static std::optional<DecodedPcm> decode_clip(const SoundClip& clip);
};

} // namespace wb
