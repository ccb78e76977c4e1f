#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace wb::host::test {

struct Rgb {
  std::uint8_t r, g, b;
};

// Writes a small video of solid-coloured pictures, one colour per picture, with FFmpeg's own
// encoders: "mjpeg" in AVI (full-range YUV, so the player must convert it) or "mpeg4" in AVI
// (plain YUV 4:2:0). False when the encoder is missing or writing fails.
bool write_test_video(const std::filesystem::path& file, const char* codec_name, int width, int height, int fps,
                      const std::vector<Rgb>& pictures);

} // namespace wb::host::test
