#include "engine/audio/sound_file_reader.h"

#include "engine/audio/voice_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace wb {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool has_at(Bytes bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

enum class Container { none, wav, ogg };

Container container_of(Bytes bytes) {
  if ((has_at(bytes, 0, "RIFF") || has_at(bytes, 0, "RF64")) && has_at(bytes, 8, "WAVE")) return Container::wav;
  if (has_at(bytes, 0, "OggS")) return Container::ogg;
  return Container::none;
}

bool readable_format(Container container, int format) {
  const int major = format & SF_FORMAT_TYPEMASK, codec = format & SF_FORMAT_SUBMASK;
  if (container == Container::wav) return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
  return major == SF_FORMAT_OGG && (codec == SF_FORMAT_VORBIS || codec == SF_FORMAT_OPUS);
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

} // namespace

Result<MonoSound> read_sound_file(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > VoiceClipMaker::k_max_file_bytes) return failure(voice_clip_text::k_file_too_large);
  const Container container = container_of(bytes);
  if (container == Container::none) return failure(voice_clip_text::k_not_a_sound);
  SoundFile file(bytes);
  if (!file.get()) return failure(voice_clip_text::k_damaged_file);
  const SF_INFO& info = file.info();
  if (!readable_format(container, info.format)) return failure(voice_clip_text::k_not_a_sound);
  if (info.channels < 1 || info.channels > VoiceClipMaker::k_max_input_channels ||
      info.samplerate < VoiceClipMaker::k_min_input_rate || info.samplerate > VoiceClipMaker::k_max_input_rate)
    return failure(voice_clip_text::k_unusual_file);
  const auto max_frames = static_cast<sf_count_t>(VoiceClipMaker::k_max_input_seconds * info.samplerate);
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
    if (static_cast<sf_count_t>(sound.samples.size()) > max_frames) return failure(voice_clip_text::k_recording_too_long);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) return failure(voice_clip_text::k_damaged_file);
  if (sound.samples.empty()) return failure(voice_clip_text::k_silent);
  return sound;
}

} // namespace wb
