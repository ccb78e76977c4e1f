#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace wb::test {

// An Ogg Vorbis file made with the reference encoder: a soft tone, seconds long, in every channel.
// A file of silence (tone false) takes the fewest bytes: a minute at 8 kHz in some 5 KB.
struct TestSound {
  double seconds = 1.0;
  std::uint32_t rate = 22'050;
  int channels = 1;
  std::uint32_t serial = 1;
  bool tone = true;
};
std::vector<std::uint8_t> vorbis_bytes(const TestSound& sound);

// One Ogg page, opened up: its 27-byte header with the segment table, and its body. The header
// holds the granule position (bytes 6 to 13, little-endian) and the stream's serial (14 to 17).
struct OggPageView {
  std::span<std::uint8_t> header;
  std::span<std::uint8_t> body;

  std::uint64_t granule() const;
  void set_granule(std::uint64_t granule);
  void set_serial(std::uint32_t serial);
};

// The bytes with every page passed through edit, which may change its header or body in place,
// and its checksum made again, so that a decoder reads the edit as the file's own.
std::vector<std::uint8_t> with_pages_rewritten(std::span<const std::uint8_t> bytes,
                                               const std::function<void(OggPageView&)>& edit);

// The stream with every page's position scaled, so that its last page claims to end at seconds
// (at the stream's rate): a file that lies about its length.
std::vector<std::uint8_t> claiming(std::span<const std::uint8_t> stream, double seconds, std::uint32_t rate);
// Copies of a stream one after the other, each with a serial of its own: a chain of streams that
// plays them in turn.
std::vector<std::uint8_t> chain_of(std::span<const std::uint8_t> stream, int copies);

} // namespace wb::test
