// Brings in a photo as the words' editor does: the bytes of a file dropped on the window or chosen,
// a PNG, a JPEG (with its EXIF block) or anything at all. A photo taken must come out a PNG of the
// asked size that the app's own picture reader takes; one refused must say why in a sentence.

#include "engine/assets/picture.h"
#include "engine/photo/photo_import.h"
#include "fuzz/fuzz_scratch.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

constexpr int k_side = 64;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "photo fuzzer: %s\n", why);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (wb::fuzz::FuzzScratch::silence_log(), true);
  (void)quiet;
  wb::Result<wb::Picture> picture = wb::PhotoImport::from_bytes("photo", std::span(data, size), k_side);
  if (!picture) {
    if (picture.error().message.empty()) fail("a photo was refused without a sentence");
    return 0;
  }
  if (picture.value().width() != k_side || picture.value().height() != k_side) fail("a photo of another size");
  std::vector<std::uint8_t> bytes = picture.value().bytes();
  if (!wb::Picture::from_png("again", std::move(bytes))) fail("the picture made is not one the app reads");
  return 0;
}
