#pragma once

#include "tools/common/png_header.h"
#include "tools/common/rgba_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace wb::tools {

// Writes the image as an 8-bit RGBA PNG. Throws std::runtime_error naming the file on failure.
void write_png(const std::string& path, const RgbaImage& image);

// Decodes PNG bytes into RGBA, converting from whatever colour type the file uses. Returns nothing
// and sets `error` when the bytes are not a readable PNG.
std::optional<RgbaImage> decode_png(std::span<std::uint8_t const> bytes, std::string* error = nullptr);

// The size and format the file itself declares, before any conversion.
std::optional<PngHeader> read_png_header(std::span<std::uint8_t const> bytes);

} // namespace wb::tools
