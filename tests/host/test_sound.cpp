/*
 * Assembles a silent WAV file in memory, the header fields first and then zeroed samples.
 */
#include "tests/host/test_sound.h"

#include <cstddef>

namespace wb::host::test {

std::vector<std::uint8_t> wav_bytes(double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = samples * 2;
  std::vector<std::uint8_t> out;
  auto put = [&](const void* p, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), bytes, bytes + n);
  };
  auto u32 = [&](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // Counts all bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples. Half a second has 11025 samples, so 22050 + 36 = 22086.
  u32(36 + data);
  put("WAVEfmt ", 8);
  u32(16); // format chunk size
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);  // bytes a frame
  u16(16); // bits a sample
  put("data", 4);
  u32(data);
  out.resize(out.size() + data, 0);
  return out;
}

} // namespace wb::host::test
