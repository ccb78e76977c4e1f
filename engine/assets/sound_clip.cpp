/*
 * Checks an encoded sound's length from its headers before wrapping the bytes in a clip.
 */
#include "engine/assets/sound_clip.h"

#include "engine/assets/sound_length.h"
#include "engine/core/log.h"

namespace wb {

std::optional<SoundClip> SoundClip::from_bytes(std::string name, std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  Result<std::optional<double>> length = SoundLength::of(bytes);
  if (!length) {
    log_warning("sound '{}' refused: {}", name, length.error().message);
    return std::nullopt;
  }
  // An unknown length passes, and so does exactly 120 s; 120.5 s is refused.
  if (length.value() && *length.value() > k_max_seconds) {
    log_warning("sound '{}' refused: {} s long, more than the limit of {} s", name, *length.value(), k_max_seconds);
    return std::nullopt;
  }
  return SoundClip(std::move(name), std::move(bytes), length.value());
}

} // namespace wb
