// Reads the preference file's text. The first input byte says what the rest is:
//   even  the file as stored;
//   odd   the file without its closing line, which is added here with the right count and
//         checksum, so that the fuzzer gets past the checksum to files that are read whole.
// A file that reads must write back to a text that reads as the same values.

#include "engine/assets/preference_codec.h"
#include "fuzz/fuzz_scratch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using wb::PreferenceCodec;
using wb::fuzz::FuzzScratch;

// The closing line the codec writes: the number of entries and the 64-bit FNV-1a sum of every byte
// before it. The number is taken as the count of lines after the header, which it is for a file
// whose texts hold no line break.
std::string closed(std::string_view body) {
  std::uint64_t sum = 0xcbf29ce484222325ull;
  for (unsigned char c : body) {
    sum ^= c;
    sum *= 0x100000001b3ull;
  }
  auto lines = std::count(body.begin(), body.end(), '\n');
  char end[64];
  std::snprintf(end, sizeof end, "end %ld %016llx\n", static_cast<long>(std::max<long>(lines - 1, 0)),
                static_cast<unsigned long long>(sum));
  return std::string(body) + end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view body = FuzzScratch::text_of(data + 1, size - 1);
  std::string text = data[0] % 2 == 1 ? closed(body) : std::string(body);
  std::optional<wb::PreferenceValues> values = PreferenceCodec::decode(text);
  if (!values) return 0;
  std::optional<wb::PreferenceValues> again = PreferenceCodec::decode(PreferenceCodec::encode(*values));
  if (!again || *again != *values) {
    std::fprintf(stderr, "preferences fuzzer: a file that was read does not write back to the same values\n");
    std::abort();
  }
  return 0;
}
