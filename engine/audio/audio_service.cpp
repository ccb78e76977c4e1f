/*
 * Keeps one backend for the whole process and a list of what it has decoded. decode() searches the
 * list by the address of the clip's bytes and loads on a miss, while release_decoded() hands
 * buffers back to the backend. Replacing the backend raises the generation, which tells sources
 * that their voice ids are stale.
 */
#include "engine/audio/audio_service.h"

#include "engine/assets/sound_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

#include <algorithm>
#include <vector>

namespace wb {

namespace {

struct Decoded {
  std::weak_ptr<const std::vector<std::uint8_t>> data; // identifies the clip data; expires with it
  // Compared as an address, never dereferenced.
  const void* key = nullptr;
  // Empty when decoding failed; the entry is kept so that the clip is not tried and logged again.
  std::optional<DecodedSound> sound;
};

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  std::vector<Decoded> decoded;
  // Starts at 1 so that a new source's 0 matches no backend.
  std::uint64_t generation = 1;
};

State& state() {
  static State s_state;
  return s_state;
}

void unload(State& s, const Decoded& d) {
  if (d.sound) s.backend->unload(d.sound->buffer);
}

} // namespace

AudioBackend& AudioService::backend() { return *state().backend; }

std::uint64_t AudioService::generation() { return state().generation; }

void AudioService::set_backend(std::unique_ptr<AudioBackend> backend) {
  State& s = state();
  // Must come before the swap, since the buffers belong to the old backend.
  release_decoded(Drop::All);
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  ++s.generation;
}

std::optional<DecodedSound> AudioService::decode(const SoundClip& clip) {
  if (!clip.is_valid()) return std::nullopt;
  State& s = state();
  const void* key = clip.shared_bytes().get();
  for (auto& d : s.decoded)
    if (d.key == key && !d.data.expired()) return d.sound;
  release_decoded(Drop::Unused); // the data of a stale entry may have been freed and its address reused
  Decoded d{clip.shared_bytes(), key, s.backend->load(clip)};
  if (!d.sound) log_warning("audio: clip '{}' could not be decoded; it plays nothing", clip.name());
  s.decoded.push_back(d);
  return d.sound;
}

void AudioService::release_decoded(Drop which) {
  State& s = state();
  std::erase_if(s.decoded, [&](const Decoded& d) {
    if (which == Drop::Unused && !d.data.expired()) return false;
    unload(s, d);
    return true;
  });
}

std::size_t AudioService::decoded_count() { return state().decoded.size(); }

} // namespace wb
