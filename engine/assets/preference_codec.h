#pragma once

#include "engine/assets/preference_values.h"

#include <optional>
#include <string>
#include <string_view>

namespace wb {

// The preference file's text. Every key and text is written as its length in bytes, a colon and
// the bytes themselves, so any byte at all (newlines, NUL, anything) round-trips exactly, and
// the file stays readable by eye:
//
//   wordbloom-preferences 1
//   int 11:LaunchCount 4
//   text 18:CurrentActiveChild 7:Child 1
//   end 2 9c3f6a1e0b2d4c55
//
// The closing line holds the number of entries and a checksum (64-bit FNV-1a) of every byte
// before it, so that a cut or damaged file is recognised instead of being half read.
class PreferenceCodec {
public:
  static std::string encode(const PreferenceValues& values);
  // Nothing when text is not a complete, undamaged preference file.
  static std::optional<PreferenceValues> decode(std::string_view text);
};

} // namespace wb
