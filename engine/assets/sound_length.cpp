#include "engine/assets/sound_length.h"

#include "engine/core/format.h"

#include <algorithm>
#include <cmath>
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

std::uint64_t big_endian(Bytes bytes, size_t at, size_t width) {
  std::uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// The 80-bit extended float in which an AIFF file gives its sample rate.
double extended_float(Bytes bytes, size_t at) {
  const auto exponent = static_cast<int>(big_endian(bytes, at, 2) & 0x7fff);
  const std::uint64_t mantissa = big_endian(bytes, at + 2, 8);
  return std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

// Seconds of sound in an AIFF file: its sample frames over its rate, as its COMM chunk states them
// (decoders size their buffer by that count).
Result<std::optional<double>> aiff_seconds(Bytes bytes) {
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t size = std::min<std::uint64_t>(big_endian(bytes, at + 4, 4), bytes.size() - at - 8);
    if (starts_with(bytes, at, "COMM") && size >= 18) {
      const double frames = static_cast<double>(big_endian(bytes, at + 10, 4));
      const double rate = extended_float(bytes, at + 16);
      if (big_endian(bytes, at + 8, 2) == 0 || !(rate >= 1.0)) return failure("an AIFF without a usable format");
      return std::optional<double>(frames / rate);
    }
    at += 8 + size + (size & 1);
  }
  return failure("an AIFF without a COMM chunk");
}

// How a VOC file's sound data is laid out at the point reached.
struct VocFormat {
  double rate = 0.0;
  double channels = 1.0;
  double bits = 8.0;
  bool extended = false; // set by a block 8, which rules the next block 1
};

double voc_rate(std::uint64_t time_constant) { return 1'000'000.0 / static_cast<double>(256 - time_constant); }

// Seconds of sound in a VOC file: the sum over its blocks of sound and silence. Compressed data is
// counted at 2 bits a sample, the densest of the format, and data at no more than the file holds.
Result<std::optional<double>> voc_seconds(Bytes bytes) {
  double seconds = 0.0;
  VocFormat format;
  for (size_t at = little_endian(bytes, 20, 2); at + 4 <= bytes.size() && bytes[at] != 0;) {
    const std::uint8_t type = bytes[at];
    const size_t data = at + 4;
    const size_t size = std::min<size_t>(little_endian(bytes, at + 1, 3), bytes.size() - data);
    double sound = 0.0; // bytes of sound data in this block
    if (type == 1 && size >= 2) {
      if (!format.extended) format = {voc_rate(bytes[data]), 1.0, bytes[data + 1] == 0 ? 8.0 : 2.0, false};
      format.extended = false;
      sound = static_cast<double>(size - 2);
    } else if (type == 2) {
      sound = static_cast<double>(size);
    } else if (type == 3 && size >= 3) {
      seconds += static_cast<double>(little_endian(bytes, data, 2) + 1) / voc_rate(bytes[data + 2]);
    } else if (type == 8 && size >= 4) {
      const double channels = bytes[data + 3] + 1.0;
      const double rate = 256'000'000.0 / static_cast<double>(65536 - little_endian(bytes, data, 2)) / channels;
      format = {rate, channels, bytes[data + 2] == 0 ? 8.0 : 2.0, true};
    } else if (type == 9 && size >= 12) {
      const auto bits = static_cast<double>(std::max<std::uint64_t>(bytes[data + 4], 2));
      format = {static_cast<double>(little_endian(bytes, data, 4)), static_cast<double>(bytes[data + 5]), bits, false};
      sound = static_cast<double>(size - 12);
    }
    if (sound > 0.0) {
      if (!(format.rate >= 1.0) || format.channels < 1.0) return failure("a VOC block without a usable format");
      seconds += sound * 8.0 / (format.bits * format.channels) / format.rate;
    }
    at = data + size;
  }
  return std::optional<double>(seconds);
}

} // namespace

Result<std::optional<double>> SoundLength::of(std::span<const std::uint8_t> bytes) {
  if ((starts_with(bytes, 0, "RIFF") || starts_with(bytes, 0, "RF64")) && starts_with(bytes, 8, "WAVE"))
    return wav_seconds(bytes);
  if (starts_with(bytes, 0, "OggS")) return ogg_seconds(bytes);
  if (starts_with(bytes, 0, "FORM") && (starts_with(bytes, 8, "AIFF") || starts_with(bytes, 8, "AIFC")))
    return aiff_seconds(bytes);
  if (starts_with(bytes, 0, "Creative Voice File\x1a") && bytes.size() >= 26) return voc_seconds(bytes);
  return std::optional<double>();
}

} // namespace wb
