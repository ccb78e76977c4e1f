#include "engine/audio/sound_file_reader.h"

#include "engine/audio/sound_decoder.h"
#include "engine/audio/voice_clip.h"

#include <opusfile.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace wb {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool has_at(Bytes bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

enum class Kind { none, wav, vorbis, opus };

// What the first bytes say the file is: a WAV, or an Ogg file whose first stream is Vorbis or Opus
// (named by the first packet of its first page).
Kind kind_of(Bytes bytes) {
  if ((has_at(bytes, 0, "RIFF") || has_at(bytes, 0, "RF64")) && has_at(bytes, 8, "WAVE")) return Kind::wav;
  constexpr std::size_t k_page_header = 27;
  if (!has_at(bytes, 0, "OggS") || bytes.size() < k_page_header) return Kind::none;
  const std::size_t body = k_page_header + bytes[26];
  if (has_at(bytes, body, "\x01vorbis")) return Kind::vorbis;
  if (has_at(bytes, body, "OpusHead")) return Kind::opus;
  return Kind::none;
}

bool readable_rate(long long rate) {
  return rate >= VoiceClipMaker::k_min_input_rate && rate <= VoiceClipMaker::k_max_input_rate;
}

sf_count_t max_frames_at(long long rate) {
  return static_cast<sf_count_t>(VoiceClipMaker::k_max_input_seconds * static_cast<double>(rate));
}

// The bytes as a read-only file for libsndfile.
struct MemoryFile {
  Bytes bytes;
  sf_count_t at = 0;

  static sf_count_t length(void* self) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size()); }
  static sf_count_t seek(sf_count_t offset, int whence, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = file->at;
    if (whence == SEEK_END) base = size;
    // A seek outside the file is refused, leaving the position as it was.
    if (offset < -base || offset > size - base) return -1;
    file->at = base + offset;
    return file->at;
  }
  static sf_count_t read(void* out, sf_count_t count, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const sf_count_t left = static_cast<sf_count_t>(file->bytes.size()) - file->at;
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(out, file->bytes.data() + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
  }
  static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->at; }
};

class SoundFile {
public:
  explicit SoundFile(Bytes bytes) : m_memory{bytes, 0} {
    SF_VIRTUAL_IO io{MemoryFile::length, MemoryFile::seek, MemoryFile::read, MemoryFile::write, MemoryFile::tell};
    m_file = sf_open_virtual(&io, SFM_READ, &m_info, &m_memory);
  }
  ~SoundFile() {
    if (m_file) sf_close(m_file);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  SNDFILE* get() const { return m_file; }
  const SF_INFO& info() const { return m_info; }

private:
  MemoryFile m_memory;
  SF_INFO m_info{};
  SNDFILE* m_file = nullptr;
};

// WAV in every encoding libsndfile reads.
Result<MonoSound> read_wav(Bytes bytes) {
  SoundFile file(bytes);
  if (!file.get()) return failure(voice_clip_text::k_damaged_file);
  const SF_INFO& info = file.info();
  const int major = info.format & SF_FORMAT_TYPEMASK;
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64)
    return failure(voice_clip_text::k_not_a_sound);
  if (info.channels < 1 || info.channels > VoiceClipMaker::k_max_input_channels || !readable_rate(info.samplerate))
    return failure(voice_clip_text::k_unusual_file);
  const sf_count_t max_frames = max_frames_at(info.samplerate);
  // What the header claims; a file that claims too much is not decoded at all.
  if (info.frames > max_frames && info.frames != SF_COUNT_MAX) return failure(voice_clip_text::k_recording_too_long);

  MonoSound sound;
  sound.rate = info.samplerate;
  constexpr sf_count_t k_chunk = 4096;
  std::vector<float> chunk(static_cast<std::size_t>(k_chunk * info.channels));
  for (;;) {
    const sf_count_t frames = sf_readf_float(file.get(), chunk.data(), k_chunk);
    if (frames <= 0) break;
    for (sf_count_t f = 0; f < frames; ++f) {
      float sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += chunk[static_cast<std::size_t>(f * info.channels + c)];
      const float mixed = sum / static_cast<float>(info.channels);
      if (!std::isfinite(mixed)) return failure(voice_clip_text::k_damaged_file);
      sound.samples.push_back(mixed);
    }
    if (static_cast<sf_count_t>(sound.samples.size()) > max_frames)
      return failure(voice_clip_text::k_recording_too_long);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) return failure(voice_clip_text::k_damaged_file);
  return sound;
}

// Ogg Vorbis through the decoder every audio output plays with, which counts what it decodes. The
// format its identification header states is checked first, so that a file the decoder would
// refuse for its rate or channels is told apart from a damaged one.
Result<MonoSound> read_vorbis(Bytes bytes) {
  // The header: "\x01vorbis", a 32-bit version, the channels (a byte), the rate (32-bit, little-endian).
  const std::size_t header = 27 + static_cast<std::size_t>(bytes[26]);
  if (bytes.size() < header + 16) return failure(voice_clip_text::k_damaged_file);
  const unsigned channels = bytes[header + 11];
  std::uint32_t rate = 0;
  for (int i = 3; i >= 0; --i) rate = (rate << 8) | bytes[header + 12 + static_cast<std::size_t>(i)];
  if (channels < 1 || channels > static_cast<unsigned>(SoundDecoder::k_max_channels) ||
      rate < SoundDecoder::k_min_rate || rate > SoundDecoder::k_max_rate)
    return failure(voice_clip_text::k_unusual_file);
  Result<DecodedPcm> pcm = SoundDecoder::decode(bytes, VoiceClipMaker::k_max_input_seconds);
  if (!pcm)
    return failure(pcm.error().kind == ErrorKind::TooLarge ? voice_clip_text::k_recording_too_long
                                                           : voice_clip_text::k_damaged_file);
  MonoSound sound;
  sound.rate = static_cast<int>(pcm.value().rate);
  sound.samples.reserve(pcm.value().samples.size());
  for (std::int16_t s : pcm.value().samples) sound.samples.push_back(static_cast<float>(s) / 32768.0f);
  return sound;
}

// Ogg Opus through the reference reader, which always decodes at 48 kHz.
Result<MonoSound> read_opus(Bytes bytes) {
  constexpr int k_opus_rate = 48'000;
  int error = 0;
  std::unique_ptr<OggOpusFile, decltype(&op_free)> file(op_open_memory(bytes.data(), bytes.size(), &error), op_free);
  if (!file) return failure(voice_clip_text::k_damaged_file);
  const sf_count_t max_frames = max_frames_at(k_opus_rate);
  if (const ogg_int64_t claimed = op_pcm_total(file.get(), -1); claimed > max_frames)
    return failure(voice_clip_text::k_recording_too_long);
  MonoSound sound;
  sound.rate = k_opus_rate;
  // The most one packet holds: 120 ms at 48 kHz, in every channel.
  std::vector<float> chunk(5760 * 8);
  for (;;) {
    int link = 0;
    const int frames = op_read_float(file.get(), chunk.data(), static_cast<int>(chunk.size()), &link);
    if (frames == 0) break;
    if (frames == OP_HOLE) continue; // a gap in the pages: decoding goes on after it
    if (frames < 0) return failure(voice_clip_text::k_damaged_file);
    const int channels = op_channel_count(file.get(), link);
    if (channels < 1 || channels > VoiceClipMaker::k_max_input_channels)
      return failure(voice_clip_text::k_unusual_file);
    for (int f = 0; f < frames; ++f) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += chunk[static_cast<std::size_t>(f * channels + c)];
      sound.samples.push_back(sum / static_cast<float>(channels));
    }
    if (static_cast<sf_count_t>(sound.samples.size()) > max_frames)
      return failure(voice_clip_text::k_recording_too_long);
  }
  return sound;
}

} // namespace

Result<MonoSound> read_sound_file(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > VoiceClipMaker::k_max_file_bytes) return failure(voice_clip_text::k_file_too_large);
  Result<MonoSound> sound = failure(voice_clip_text::k_not_a_sound);
  switch (kind_of(bytes)) {
  case Kind::none: return sound;
  case Kind::wav: sound = read_wav(bytes); break;
  case Kind::vorbis: sound = read_vorbis(bytes); break;
  case Kind::opus: sound = read_opus(bytes); break;
  }
  if (sound && sound.value().samples.empty()) return failure(voice_clip_text::k_silent);
  return sound;
}

} // namespace wb
