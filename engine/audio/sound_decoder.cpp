#include "engine/audio/sound_decoder.h"

#include "engine/assets/sound_clip.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The header's ready-made callbacks are static variables that this file does not use.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace wb {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool starts_with(Bytes bytes, size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// The codec of an Ogg file's first stream, named from its first packet.
std::string_view ogg_codec(Bytes bytes) {
  constexpr size_t k_page_header = 27;
  if (bytes.size() < k_page_header) return "";
  const size_t body = k_page_header + bytes[26];
  if (starts_with(bytes, body, "\x01vorbis")) return "Vorbis";
  if (starts_with(bytes, body, "OpusHead")) return "Opus";
  if (starts_with(bytes, body,
                  "\x7f"
                  "FLAC"))
    return "FLAC";
  if (starts_with(bytes, body, "Speex")) return "Speex";
  return "";
}

// What kind of sound file the bytes are, for the log line that refuses one the app does not play;
// empty for Ogg Vorbis.
std::string kind_of(Bytes bytes) {
  if (starts_with(bytes, 0, "OggS")) {
    std::string_view codec = ogg_codec(bytes);
    if (codec == "Vorbis") return "";
    return codec.empty() ? std::string("an Ogg file of an unknown codec") : format("an Ogg {} file", codec);
  }
  if (starts_with(bytes, 0, "fLaC")) return "a FLAC file";
  if (starts_with(bytes, 0, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0))
    return "an MP3 file";
  if ((starts_with(bytes, 0, "RIFF") || starts_with(bytes, 0, "RF64")) && starts_with(bytes, 8, "WAVE"))
    return "a WAV file";
  if (starts_with(bytes, 0, "FORM") && (starts_with(bytes, 8, "AIFF") || starts_with(bytes, 8, "AIFC")))
    return "an AIFF file";
  if (starts_with(bytes, 0, "Creative Voice File")) return "a VOC file";
  return "not a sound file";
}

// The bytes as a stream that cannot seek: the decoder then reads pages in order and never looks
// ahead to the end positions a file states.
struct MemoryStream {
  Bytes bytes;
  size_t at = 0;
};

size_t read_memory(void* out, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (stream->bytes.size() - stream->at) / size);
  std::memcpy(out, stream->bytes.data() + stream->at, items * size);
  stream->at += items * size;
  return items;
}

std::int16_t to_sample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

class VorbisFile {
public:
  explicit VorbisFile(Bytes bytes) : m_stream{bytes, 0} {
    const ov_callbacks callbacks{read_memory, nullptr, nullptr, nullptr};
    m_open = ov_open_callbacks(&m_stream, &m_file, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (m_open) ov_clear(&m_file);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  bool is_open() const { return m_open; }
  OggVorbis_File* get() { return &m_file; }

private:
  MemoryStream m_stream;
  OggVorbis_File m_file{};
  bool m_open = false;
};

// Why a stream's format is not played, or nothing when it is.
std::optional<std::string> unplayable(const vorbis_info* info) {
  if (!info) return "a Vorbis stream without a format";
  // A long has 32 bits on some targets and 64 on others: compared as the wider of both.
  const long long rate = info->rate;
  if (rate < SoundDecoder::k_min_rate || rate > SoundDecoder::k_max_rate)
    return format("a sample rate of {} Hz, outside {} to {} Hz", info->rate, SoundDecoder::k_min_rate,
                  SoundDecoder::k_max_rate);
  if (info->channels < 1 || info->channels > SoundDecoder::k_max_channels)
    return format("{} channels, more than {}", info->channels, SoundDecoder::k_max_channels);
  return std::nullopt;
}

} // namespace

Result<DecodedPcm> SoundDecoder::decode(std::span<const std::uint8_t> bytes, double max_seconds) {
  if (std::string kind = kind_of(bytes); !kind.empty())
    return failure(format("{}, and only Ogg Vorbis is played", kind));
  VorbisFile file(bytes);
  if (!file.is_open()) return failure("an Ogg Vorbis file whose headers do not read");
  const vorbis_info* info = ov_info(file.get(), -1);
  if (auto why = unplayable(info)) return failure(*why);
  DecodedPcm pcm;
  pcm.rate = static_cast<std::uint32_t>(info->rate);
  const double seconds = std::clamp(max_seconds, 0.0, k_max_seconds);
  const auto max_frames = static_cast<size_t>(seconds * pcm.rate);
  for (;;) {
    // Never more than one frame past the limit, which is enough to know the sound is too long.
    const size_t room = max_frames + 1 - pcm.samples.size();
    float** channels = nullptr;
    int link = 0;
    const long frames = ov_read_float(file.get(), &channels, static_cast<int>(std::min<size_t>(room, 4096)), &link);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue; // a gap in the pages: decoding goes on after it
    if (frames < 0) return failure("damaged Vorbis data");
    // A chained stream brings a format of its own.
    info = ov_info(file.get(), -1);
    if (auto why = unplayable(info)) return failure(*why);
    if (info->rate != static_cast<long>(pcm.rate))
      return failure("a chain of Vorbis streams of different sample rates");
    for (long i = 0; i < frames; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < info->channels; ++c) sum += channels[c][i];
      pcm.samples.push_back(to_sample(sum / static_cast<float>(info->channels)));
    }
    if (pcm.samples.size() > max_frames) {
      Error too_long = failure(format("longer than {} s", seconds));
      too_long.kind = ErrorKind::TooLarge;
      return too_long;
    }
  }
  if (pcm.samples.empty()) return failure("an Ogg Vorbis file that holds no sound");
  pcm.samples.shrink_to_fit();
  return pcm;
}

std::optional<DecodedPcm> SoundDecoder::decode_clip(const SoundClip& clip) {
  if (!clip.is_valid()) return std::nullopt;
  Result<DecodedPcm> pcm = decode(clip.bytes());
  if (!pcm) {
    log_warning("audio: cannot decode '{}': {}", clip.name(), pcm.error().message);
    return std::nullopt;
  }
  return pcm.take();
}

} // namespace wb
