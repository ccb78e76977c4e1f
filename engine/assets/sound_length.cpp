#include "engine/assets/sound_length.h"

#include "engine/core/format.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

namespace wb {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint64_t little_endian(Bytes bytes, size_t at, size_t width) {
  std::uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

bool starts_with(Bytes bytes, size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

struct WavFormat {
  std::uint64_t tag = 0, channels = 0, rate = 0, bits = 0;
};

// Seconds of sound in a WAV file's data chunk.
Result<std::optional<double>> wav_seconds(Bytes bytes) {
  std::optional<WavFormat> format;
  // Chunks follow the 12-byte file header, each an id, a 32-bit size and its bytes, padded to even.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t declared = little_endian(bytes, at + 4, 4);
    const std::uint64_t size = std::min<std::uint64_t>(declared, bytes.size() - at - 8);
    if (starts_with(bytes, at, "fmt ") && size >= 16) {
      format = WavFormat{little_endian(bytes, at + 8, 2), little_endian(bytes, at + 10, 2),
                         little_endian(bytes, at + 12, 4), little_endian(bytes, at + 22, 2)};
    } else if (starts_with(bytes, at, "data")) {
      if (!format || format->channels == 0 || format->rate == 0) return failure("a WAV without a usable format");
      const bool adpcm = format->tag == 0x0002 || format->tag == 0x0011;
      const std::uint64_t bits = adpcm ? 4 : std::max<std::uint64_t>(format->bits, 8);
      const double frames = static_cast<double>(size) * 8.0 / static_cast<double>(format->channels * bits);
      return std::optional<double>(frames / static_cast<double>(format->rate));
    }
    at += 8 + size + (size & 1);
  }
  return failure("a WAV without a data chunk");
}

// What a logical stream of an Ogg file has told of itself so far.
struct OggStream {
  std::uint64_t rate = 0;
  std::uint64_t end = 0; // the highest granule position of its pages: its samples
};

constexpr std::uint64_t k_no_granule = ~std::uint64_t{0};
constexpr size_t k_page_header = 27;

// The sample rate a stream's first packet gives, or 0 when it is neither Vorbis nor Opus.
std::uint64_t ogg_stream_rate(Bytes packet) {
  if (starts_with(packet, 0, "\x01vorbis") && packet.size() >= 16) return little_endian(packet, 12, 4);
  // Opus positions count at 48 kHz, whatever the rate of the input was.
  if (starts_with(packet, 0, "OpusHead")) return 48'000;
  return 0;
}

// Seconds of sound in an Ogg file: every page is visited, as a decoder would visit them.
Result<std::optional<double>> ogg_seconds(Bytes bytes) {
  std::map<std::uint64_t, OggStream> streams;
  for (size_t at = 0; at + k_page_header <= bytes.size();) {
    if (!starts_with(bytes, at, "OggS")) {
      ++at; // a decoder skips what lies between pages until the next page begins
      continue;
    }
    const std::uint64_t granule = little_endian(bytes, at + 6, 8);
    const std::uint64_t serial = little_endian(bytes, at + 14, 4);
    const size_t segments = bytes[at + 26];
    if (at + k_page_header + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + k_page_header + i];
    const size_t body_at = at + k_page_header + segments;
    Bytes page_body = bytes.subspan(body_at, std::min(body, bytes.size() - body_at));
    auto [stream, is_new] = streams.try_emplace(serial);
    if (is_new) stream->second.rate = ogg_stream_rate(page_body);
    if (stream->second.rate == 0) return failure("an Ogg stream that is neither Vorbis nor Opus");
    if (granule != k_no_granule) stream->second.end = std::max(stream->second.end, granule);
    at = body_at + body;
  }
  if (streams.empty()) return failure("an Ogg file without a stream");
  double seconds = 0.0;
  for (const auto& [serial, stream] : streams)
    seconds += static_cast<double>(stream.end) / static_cast<double>(stream.rate);
  return std::optional<double>(seconds);
}

} // namespace

Result<std::optional<double>> SoundLength::of(std::span<const std::uint8_t> bytes) {
  if ((starts_with(bytes, 0, "RIFF") || starts_with(bytes, 0, "RF64")) && starts_with(bytes, 8, "WAVE"))
    return wav_seconds(bytes);
  if (starts_with(bytes, 0, "OggS")) return ogg_seconds(bytes);
  return std::optional<double>();
}

} // namespace wb
