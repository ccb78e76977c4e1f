// Makes a word's voice from a sound file a parent imports, as the words editor does. Whatever the
// bytes claim, a file is either refused with one of the parent's sentences or made into a clip
// that every audio output plays, no longer than a take may be, at the clips' rate.

#include "engine/audio/sound_decoder.h"
#include "engine/audio/voice_clip.h"
#include "fuzz/fuzz_scratch.h"

#include <cstdlib>

namespace {

using wb::VoiceClipMaker;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wb::fuzz::FuzzScratch::silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::Result<wb::VoiceClip> clip = VoiceClipMaker::from_file({data, size});
  if (!clip) {
    if (clip.error().message.empty()) std::abort();
    return 0;
  }
  if (clip.value().seconds <= 0 || clip.value().seconds > VoiceClipMaker::k_max_seconds + 0.1) std::abort();
  wb::Result<wb::DecodedPcm> heard = wb::SoundDecoder::decode(clip.value().ogg);
  if (!heard || heard.value().rate != static_cast<std::uint32_t>(VoiceClipMaker::k_rate)) std::abort();
  return 0;
}
