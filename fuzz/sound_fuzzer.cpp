// Decodes a sound as the window's mixer and the headless runner do. Whatever the bytes claim, a
// sound that decodes holds samples at a rate the decoder plays, and never more than its limit.

#include "engine/audio/sound_decoder.h"
#include "fuzz/fuzz_scratch.h"

#include <cstdlib>

namespace {

using wb::SoundDecoder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wb::fuzz::FuzzScratch::silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::Result<wb::DecodedPcm> pcm = SoundDecoder::decode({data, size});
  if (!pcm) return 0;
  const wb::DecodedPcm& sound = pcm.value();
  if (sound.rate < SoundDecoder::k_min_rate || sound.rate > SoundDecoder::k_max_rate) std::abort();
  if (sound.samples.empty() || sound.samples.size() > SoundDecoder::k_max_samples) std::abort();
  if (sound.seconds() > SoundDecoder::k_max_seconds) std::abort();
  return 0;
}
