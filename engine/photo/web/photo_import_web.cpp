#include "engine/photo/photo_import.h"

namespace wb {

// The browser build does not carry the JPEG and EXIF libraries yet: every photo is refused with a
// plain reason, and the card keeps its own picture.
namespace {
constexpr char k_not_in_browser[] = "Giving a word your own photo is not available in the browser yet.";
}

Result<Picture> PhotoImport::from_bytes(std::string, std::span<const std::uint8_t>, int) {
  return failure(k_not_in_browser);
}

Result<Picture> PhotoImport::from_file(const std::filesystem::path&, std::string, int) {
  return failure(k_not_in_browser);
}

} // namespace wb
