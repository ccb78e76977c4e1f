#pragma once

#include "engine/assets/encoded_asset.h"

#include <optional>

namespace wb {

// An encoded sound (the host's audio layer decodes it) with its length, which stays 0 until the
// audio layer has measured it. A default clip is empty (not valid).
class SoundClip : public EncodedAsset {
public:
  SoundClip() = default;

  // Sounds longer than this are refused: a decoder holds the whole clip in memory, some 10 MB a
  // minute, and the longest sound the app plays, its background music, lasts less than half a
  // minute. Spoken words last a second or two.
  static constexpr double k_max_seconds = 120.0;

  // Nothing for empty bytes (no decoder makes a sound of them), and, with a log line, for a sound
  // of a kind that SoundLength reads whose headers cannot be read or state a length beyond
  // k_max_seconds. Other kinds of bytes are left to the audio layer to decode or refuse.
  static std::optional<SoundClip> from_bytes(std::string name, std::vector<std::uint8_t> bytes);

  float length_seconds() const { return m_length_seconds; }
  void set_length_seconds(float seconds) { m_length_seconds = seconds; }

  // The length from_bytes read from the headers, for the kinds SoundLength reads; nothing for
  // other kinds. An audio layer that cannot decode may take its lengths from here.
  std::optional<double> header_seconds() const { return m_header_seconds; }

private:
  SoundClip(std::string name, std::vector<std::uint8_t> bytes, std::optional<double> header_seconds)
      : EncodedAsset(std::move(name), std::move(bytes)), m_header_seconds(header_seconds) {}

  float m_length_seconds = 0.0f;
  std::optional<double> m_header_seconds;
};

} // namespace wb
