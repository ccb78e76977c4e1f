#pragma once

#include "engine/assets/encoded_asset.h"

#include <optional>

namespace wb {

// An encoded sound (the audio layer decodes it, refusing what it cannot play) with its length,
// which stays 0 until the audio layer has measured it. A default clip is empty (not valid).
class SoundClip : public EncodedAsset {
public:
  SoundClip() = default;

  // Nothing for empty bytes, which no decoder makes a sound of. Whether other bytes are a sound
  // the app plays, and how long it lasts, only decoding tells: nothing a file states of itself is
  // trusted for that.
  static std::optional<SoundClip> from_bytes(std::string name, std::vector<std::uint8_t> bytes);

  float length_seconds() const { return m_length_seconds; }
  void set_length_seconds(float seconds) { m_length_seconds = seconds; }

private:
  SoundClip(std::string name, std::vector<std::uint8_t> bytes) : EncodedAsset(std::move(name), std::move(bytes)) {}

  float m_length_seconds = 0.0f;
};

} // namespace wb
