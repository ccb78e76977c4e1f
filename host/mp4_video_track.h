#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace wb::host {

// Where one coded picture of a track lies in the file, and when it is shown (seconds from the
// track's first picture).
struct Mp4Sample {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  double time = 0.0;
  double duration = 0.0;
};

// The first video track of an MP4 (ISO base media) file: its codec's four-letter code, its size
// and the table of its samples, read from the file's index alone. Only what a player of plain,
// unfragmented files needs is read; the track's edit list and composition offsets are not, as
// the codecs we play store their pictures in presentation order.
class Mp4VideoTrack {
public:
  // The file's first video track, or why there is none that can be read. Every size and count in
  // the index is checked against the file, so a damaged file is refused instead of read wrongly.
  static Result<Mp4VideoTrack> open(const std::filesystem::path& file);

  const std::filesystem::path& file() const { return m_file; }
  const std::string& codec() const { return m_codec; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<Mp4Sample>& samples() const { return m_samples; }

  // Reads the coded bytes of one sample into out (which keeps its capacity between calls).
  Result<void> read_sample(std::size_t index, std::vector<std::uint8_t>& out);

private:
  Result<std::vector<std::uint8_t>> read_index(std::uint64_t file_size);
  Result<void> read_track(std::span<const std::uint8_t> mdia, std::uint64_t file_size);

  std::filesystem::path m_file;
  std::ifstream m_stream;
  std::string m_codec;
  int m_width = 0;
  int m_height = 0;
  std::vector<Mp4Sample> m_samples;
};

} // namespace wb::host
