#pragma once

#include "engine/core/result.h"

#include <cstddef>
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

// What a parent reads when a take or a sound file is refused: each one sentence, in one place.
namespace voice_clip_text {
inline constexpr char k_silent[] = "Nothing was heard in this take. Hold the device closer and say the word again.";
inline constexpr char k_clipped[] =
    "This take is so loud that it sounds broken. Hold the device a little farther away and say the word again.";
inline constexpr char k_too_short[] = "This take is too short to hold a word. Say the word again, a little slower.";
inline constexpr char k_too_long[] = "This take is longer than 5 seconds. Say just the word, on its own.";
inline constexpr char k_recording_too_long[] =
    "This recording is longer than 30 seconds. Record or choose a shorter one.";
inline constexpr char k_damaged_take[] = "This recording is damaged. Please record the word again.";
inline constexpr char k_file_too_large[] = "This sound file is larger than 20 MB. Choose a shorter recording.";
inline constexpr char k_not_a_sound[] = "This file is not a sound the app can read. Choose a WAV, Ogg or Opus file.";
inline constexpr char k_damaged_file[] = "This sound file is damaged and cannot be read. Choose another one.";
inline constexpr char k_unusual_file[] =
    "This sound file has a sample rate or number of channels the app cannot use. Choose another one.";
} // namespace voice_clip_text

// Turns recordings and sound files into voice clips. A take that is silent, clipped or too short is
// refused with a sentence a parent can read, and nothing is made.
//
// The silence at both ends is cut by an energy gate: the take is measured in 10 ms windows, and the
// word runs from the first window to the last whose level (RMS) is no more than 35 dB below the
// loudest window's, stands 6 dB above the take's background (its quietest tenth) and above
// -55 dBFS; k_margin_seconds of the take is kept before and after it, so that soft starts and
// ends ("h", "f", "s") stay whole. The word is then levelled to k_target_lufs (integrated loudness,
// EBU R128), its few highest peaks held below -1 dBFS by a limiter, and encoded at k_rate.
class VoiceClipMaker {
public:
  // The level of the shipped word clips.
  static constexpr double k_target_lufs = -18.0;
  // The longest take kept, in seconds.
  static constexpr double k_max_seconds = 5.0;

  // The rate of every clip made.
  static constexpr int k_rate = 16'000;
  // Kept before the first and after the last window of the word.
  static constexpr double k_margin_seconds = 0.1;
  // A word, from the gate's first window to its last, lasts at least this long: a click or a cough
  // does not.
  static constexpr double k_min_word_seconds = 0.15;
  // A take whose loudest window is quieter than this holds nothing (dBFS, RMS of 10 ms).
  static constexpr double k_silence_dbfs = -50.0;
  // A take is clipped when at least k_clipped_share of its word's samples stand at or beyond
  // k_clip_level of full scale (-0.09 dBFS): a take that hit the converter's limit.
  static constexpr double k_clip_level = 0.99;
  static constexpr double k_clipped_share = 0.001;
  // What is read at all: a recording or a sound file holds at most this much sound, and a sound
  // file at most this many bytes. Both are refused before they are decoded whole.
  static constexpr double k_max_input_seconds = 30.0;
  static constexpr std::size_t k_max_file_bytes = 20u << 20;
  static constexpr int k_min_input_rate = 8'000;
  static constexpr int k_max_input_rate = 192'000;
  static constexpr int k_max_input_channels = 8;

  // From recorded mono samples in [-1, 1] at sample_rate.
  static Result<VoiceClip> from_samples(std::span<const float> samples, int sample_rate);
  // From the bytes of a sound file (WAV, Ogg Vorbis, Ogg Opus).
  static Result<VoiceClip> from_file(std::span<const std::uint8_t> file_bytes);
};

} // namespace wb
