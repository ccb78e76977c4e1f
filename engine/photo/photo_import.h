#pragma once

#include "engine/assets/picture.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace wb {

// A photo brought in from outside (a phone's JPEG, a PNG) made into a picture the app can show:
// turned upright by its EXIF orientation, cut to the middle square and scaled to side x side
// pixels, then written as a PNG that carries nothing but the pixels (no EXIF, no GPS position, no
// text). A picture that is not a PNG or a JPEG, is damaged, or is larger than k_max_side either
// way or more pixels in all than its kind's cap (read from its header, before any of it is decoded) is refused with a
// message for the parent.
class PhotoImport {
public:
  // Phones take 100 megapixel photos; a JPEG is decoded scaled down (see the source), a PNG is
  // decoded whole, so it has the smaller cap.
  static constexpr std::uint32_t k_max_side = 16384;
  static constexpr std::uint64_t k_max_jpeg_pixels = 120'000'000;
  static constexpr std::uint64_t k_max_png_pixels = 40'000'000;
  // A file larger than this is not read at all.
  static constexpr std::uintmax_t k_max_file_bytes = 64ull * 1024 * 1024;

  static Result<Picture> from_bytes(std::string name, std::span<const std::uint8_t> bytes, int side);
  static Result<Picture> from_file(const std::filesystem::path& file, std::string name, int side);

  // The messages a parent sees.
  static constexpr const char* k_not_a_picture = "This file is not a photo. Choose a PNG or JPEG picture.";
  static constexpr const char* k_damaged = "This photo is damaged and cannot be read.";
  static constexpr const char* k_too_large = "This photo is too large. Choose one of at most 16384 pixels a side.";
  static constexpr const char* k_unreadable = "This file cannot be read.";
};

} // namespace wb
