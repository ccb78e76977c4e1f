#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace wb {

class SoundClip;

// Holds the current audio backend, silent until the host (or a test) installs one, and the sounds
// decoded by it. A clip is decoded once however often and by however many sources it plays:
// decodes are kept per clip data (copies of a clip share theirs) until that data is gone.
class AudioService {
public:
  static AudioBackend& backend();
  // Replaces the backend (nullptr: silence). The sounds decoded by the previous one are freed and
  // its voices forgotten: sources notice through generation().
  static void set_backend(std::unique_ptr<AudioBackend> backend);
  // Changes with every backend.
  static std::uint64_t generation();

  // The clip decoded by the current backend; nothing for an invalid clip or one it cannot decode
  // (logged once per clip data).
  static std::optional<DecodedSound> decode(const SoundClip& clip);
  // Frees every decoded sound whose clip data is gone; with Drop::All, every decoded sound.
  enum class Drop { Unused, All };
  static void release_decoded(Drop which = Drop::Unused);
  static std::size_t decoded_count();
};

} // namespace wb
