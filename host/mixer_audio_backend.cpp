/*
 * Plays clips through SDL_mixer, keeping two sets of ids of its own: buffers for decoded chunks
 * and voices for single plays. A play takes a silent channel, gives it a new voice and records the
 * pair in both directions; later calls on that voice go through channel_of, which answers only
 * while the sound is still the voice's own. Ids start at 1, so 0 means no voice. The backend owns
 * the chunks and the open device, and releases both when destroyed.
 */
#include "host/mixer_audio_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace wb::host {

namespace {

constexpr int k_frequency = 44100;
// Every clip the app plays is mono, and a mono output sounds the same from both speakers: the
// clips are decoded into it at half the size (the music's half minute into 2 MB rather than 4) and
// mixed at half the work.
constexpr int k_output_channels = 1;
// At 44100 Hz, 1024 frames are about 23 ms of sound for each buffer.
constexpr int k_chunk_frames = 1024;

int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(k_frequency, MIX_DEFAULT_FORMAT, k_output_channels, k_chunk_frames) != 0) {
    log_warning("audio: no sound device ({}); the app runs silent", Mix_GetError());
    // No backend exists yet whose destructor would do this, so Mix_Init is undone here.
    Mix_Quit();
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Clip lengths are worked out from what the mixer reports it opened, not from what was asked
  // for.
  Mix_QuerySpec(&frequency, &format, &channels);
  std::unique_ptr<MixerAudioBackend> backend(
      new MixerAudioBackend(frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)));
  log_debug("audio: {} Hz, {} channels", frequency, channels);
  return backend;
}

MixerAudioBackend::MixerAudioBackend(int frequency, int channels, int bytes_per_sample)
    : m_frequency(frequency), m_channels(channels), m_bytes_per_sample(bytes_per_sample) {
  m_channel_voice.assign(static_cast<size_t>(Mix_AllocateChannels(k_initial_channels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
  // Every channel is silenced before the chunks are freed, since the audio thread reads them, and
  // the chunks are freed before the device closes.
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : m_chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
}

std::optional<DecodedSound> MixerAudioBackend::load(const SoundClip& clip) {
  if (!clip.is_valid()) return std::nullopt;
  const auto& bytes = clip.bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The stream is closed here rather than by the mixer, which forgets it on some failures.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    log_warning("audio: cannot decode '{}': {}", clip.name(), Mix_GetError());
    return std::nullopt;
  }
  AudioBufferId id = m_next_buffer++;
  m_chunks[id] = chunk;
  double frame_bytes = static_cast<double>(m_channels * m_bytes_per_sample);
  // alen counts decoded bytes in the output format. With mono 16-bit sound at 44100 Hz a second is
  // 88200 bytes, so 176400 bytes last 2 s.
  double seconds = static_cast<double>(chunk->alen) / (frame_bytes * m_frequency);
  return DecodedSound{id, static_cast<float>(seconds)};
}

void MixerAudioBackend::unload(AudioBufferId buffer) {
  auto it = m_chunks.find(buffer);
  if (it == m_chunks.end()) return;
  // A chunk must not be freed while a channel still reads it.
  for (int ch = 0; ch < static_cast<int>(m_channel_voice.size()); ++ch)
    if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
  Mix_FreeChunk(it->second);
  m_chunks.erase(it);
}

// Returns a silent channel, or -1 when there is none and no more can be had. The channels double
// as they run out: 16, 32, 64, 128.
int MixerAudioBackend::free_channel() {
  for (int ch = 0; ch < static_cast<int>(m_channel_voice.size()); ++ch)
    if (!Mix_Playing(ch) && !Mix_Paused(ch)) return ch;
  int count = static_cast<int>(m_channel_voice.size());
  if (count >= k_max_channels) return -1;
  count = Mix_AllocateChannels(std::min(count * 2, k_max_channels));
  int first_new = static_cast<int>(m_channel_voice.size());
  m_channel_voice.resize(static_cast<size_t>(count), 0);
  // The first of the added channels is free by construction; if the mixer added none, there is
  // nothing to give.
  return first_new < count ? first_new : -1;
}

AudioVoiceId MixerAudioBackend::play(const AudioPlayRequest& request) {
  auto it = m_chunks.find(request.buffer);
  if (it == m_chunks.end()) return 0;
  int ch = free_channel();
  if (ch < 0) {
    log_warning("audio: every channel is busy; '{}' of '{}' not played", request.clip, request.source);
    return 0;
  }
  // The channel's earlier sound has ended, so its voice is forgotten here. Without this, each
  // one-shot that ran out by itself would leave an entry behind.
  if (auto old = m_channel_voice[static_cast<size_t>(ch)]) m_voice_channel.erase(old);
  // Set before the sound starts, so that its first samples do not play at the volume the channel's
  // last sound had.
  Mix_Volume(ch, mixer_volume(request.volume));
  // The mixer counts repeats after the first play: -1 repeats without end, 0 plays once.
  int loops = request.playback == AudioPlayback::Loop ? -1 : 0;
  if (Mix_PlayChannel(ch, it->second, loops) < 0) {
    log_warning("audio: cannot play '{}': {}", request.clip, Mix_GetError());
    m_channel_voice[static_cast<size_t>(ch)] = 0;
    return 0;
  }
  AudioVoiceId voice = m_next_voice++;
  m_channel_voice[static_cast<size_t>(ch)] = voice;
  m_voice_channel[voice] = ch;
  return voice;
}

int MixerAudioBackend::channel_of(AudioVoiceId voice) const {
  auto it = m_voice_channel.find(voice);
  if (it == m_voice_channel.end()) return -1;
  int ch = it->second;
  if (m_channel_voice[static_cast<size_t>(ch)] != voice) return -1;
  return Mix_Playing(ch) ? ch : -1;
}

void MixerAudioBackend::stop(AudioVoiceId voice) {
  if (int ch = channel_of(voice); ch >= 0) Mix_HaltChannel(ch);
  m_voice_channel.erase(voice);
}

// A voice that has ended is ignored, so a late call cannot change the sound that has its channel
// now.
void MixerAudioBackend::set_volume(AudioVoiceId voice, float volume) {
  if (int ch = channel_of(voice); ch >= 0) Mix_Volume(ch, mixer_volume(volume));
}

bool MixerAudioBackend::is_playing(AudioVoiceId voice) const { return channel_of(voice) >= 0; }

// Channel -1 means all of them. A paused channel still counts as playing to the mixer, so voices
// stay valid and their channels are not handed out meanwhile.
void MixerAudioBackend::set_device_paused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

} // namespace wb::host
