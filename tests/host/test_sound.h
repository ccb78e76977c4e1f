#pragma once

#include <cstdint>
#include <vector>

namespace wb::host::test {

// A mono 16-bit WAV file of silence, seconds long at 22050 Hz: a sound that every decoder reads.
std::vector<std::uint8_t> wav_bytes(double seconds);

} // namespace wb::host::test
