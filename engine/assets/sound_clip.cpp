/*
 * Makes clips from encoded bytes, taking over name and bytes without decoding.
 */
#include "engine/assets/sound_clip.h"

namespace wb {

std::optional<SoundClip> SoundClip::from_bytes(std::string name, std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  return SoundClip(std::move(name), std::move(bytes));
}

} // namespace wb
