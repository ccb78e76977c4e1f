#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace wb::host::test {

struct Rgb {
  std::uint8_t r, g, b;
};

// One solid-coloured picture of a test video, held for frames frames of its rate.
struct Picture {
  Rgb colour;
  int frames = 1;
};

enum class MovieHeader { AtEnd, AtStart };

struct TestVideo {
  const char* codec = "libvpx-vp9"; // an FFmpeg encoder's name
  const char* pixel_format = "yuv420p";
  int width = 32;
  int height = 16;
  int fps = 10;
  MovieHeader header = MovieHeader::AtEnd;
};

// Writes a small MP4 video of solid-coloured pictures with FFmpeg's own encoders and muxer, so
// that the player is tested on files as the usual tools make them. False when the encoder is
// missing or writing fails.
bool write_test_video(const std::filesystem::path& file, const TestVideo& video, const std::vector<Picture>& pictures);

} // namespace wb::host::test
