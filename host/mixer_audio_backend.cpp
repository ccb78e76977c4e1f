/*
 * Plays sound clips through SDL_mixer on the device that open() obtains. A clip is decoded and
 * converted once, at load, to the format the device really runs at, and the chunk then plays
 * straight from that memory. Callers hold voice ids, not channels: one table maps a voice to its
 * channel, another a channel to its latest voice. Sounds that end by themselves are not reported
 * back, so channel_of() tests a voice whenever it is used, and play() clears its old entry when
 * the channel is taken again.
 */
#include "host/mixer_audio_backend.h"

#include "engine/assets/sound_clip.h"
#include "engine/audio/sound_decoder.h"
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
// At 44100 Hz, 1024 frames are about 23 ms of sound mixed at a time; a smaller block reacts sooner
// but leaves less time to fill it.
constexpr int k_chunk_frames = 1024;

// The decoded sound in the device's format, channels and rate, or nothing when SDL cannot
// convert it.
std::optional<std::vector<std::uint8_t>> converted(const DecodedPcm& pcm, Uint16 format, int channels, int frequency) {
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, 1, static_cast<int>(pcm.rate), format, static_cast<Uint8>(channels), frequency);
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> out;
  const auto bytes = static_cast<int>(pcm.samples.size() * sizeof(std::int16_t));
  // The flush makes the stream give up the tail it holds back for resampling; without it the end
  // of the clip would be missing.
  if (SDL_AudioStreamPut(stream, pcm.samples.data(), bytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::max(got, 0)));
  }
  SDL_FreeAudioStream(stream);
  // A failed put, flush or get and a clip without samples all end up here as an empty buffer.
  if (out.empty()) return std::nullopt;
  return out;
}

// Half volume gives 64 of the mixer's 128. The clamp also matters below zero, since Mix_Volume
// takes a negative value as a query and changes nothing.
int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
  if (Mix_OpenAudio(k_frequency, MIX_DEFAULT_FORMAT, k_output_channels, k_chunk_frames) != 0) {
    log_warning("audio: no sound device ({}); the app runs silent", Mix_GetError());
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may run at other values than those asked for, and raw chunks are played
  // unconverted, so load() needs the real ones.
  Mix_QuerySpec(&frequency, &format, &channels);
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(frequency, format, channels));
  log_debug("audio: {} Hz, {} channels", frequency, channels);
  return backend;
}

MixerAudioBackend::MixerAudioBackend(int frequency, std::uint16_t format, int channels)
    : m_frequency(frequency), m_format(format), m_channels(channels) {
  m_channel_voice.assign(static_cast<size_t>(Mix_AllocateChannels(k_initial_channels)), 0);
}

// Channels stop before their chunks are freed, and the sample memory goes last, with m_sounds,
// after the device is closed.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, sound] : m_sounds) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
}

std::optional<DecodedSound> MixerAudioBackend::load(const SoundClip& clip) {
  std::optional<DecodedPcm> pcm = SoundDecoder::decode_clip(clip);
  if (!pcm) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> samples = converted(*pcm, m_format, m_channels, m_frequency);
  if (!samples) {
    log_warning("audio: cannot convert '{}' for the device: {}", clip.name(), SDL_GetError());
    return std::nullopt;
  }
  // Braces evaluate left to right, so the chunk takes the data pointer before the vector is moved
  // from.
  Sound sound{Mix_QuickLoad_RAW(samples->data(), static_cast<Uint32>(samples->size())), std::move(*samples)};
  if (!sound.chunk) {
    log_warning("audio: cannot hand '{}' to the mixer: {}", clip.name(), Mix_GetError());
    return std::nullopt;
  }
  AudioBufferId id = m_next_buffer++;
  m_sounds.emplace(id, std::move(sound)); // the samples move with their heap block, which the chunk points into
  // The decoded length, which the headless runner takes as well.
  return DecodedSound{id, static_cast<float>(pcm->seconds())};
}

void MixerAudioBackend::unload(AudioBufferId buffer) {
  auto it = m_sounds.find(buffer);
  if (it == m_sounds.end()) return;
  // A chunk must not be freed while a channel still reads it.
  for (int ch = 0; ch < static_cast<int>(m_channel_voice.size()); ++ch)
    if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
  Mix_FreeChunk(it->second.chunk);
  m_sounds.erase(it);
}

// Returns an idle channel, or doubles the channels up to the maximum and returns the first new
// one; -1 when the mixer grants no more.
int MixerAudioBackend::free_channel() {
  for (int ch = 0; ch < static_cast<int>(m_channel_voice.size()); ++ch)
    if (!Mix_Playing(ch) && !Mix_Paused(ch)) return ch;
  int count = static_cast<int>(m_channel_voice.size());
  if (count >= k_max_channels) return -1;
  count = Mix_AllocateChannels(std::min(count * 2, k_max_channels));
  int first_new = static_cast<int>(m_channel_voice.size());
  m_channel_voice.resize(static_cast<size_t>(count), 0);
  return first_new < count ? first_new : -1;
}

AudioVoiceId MixerAudioBackend::play(const AudioPlayRequest& request) {
  auto it = m_sounds.find(request.buffer);
  if (it == m_sounds.end()) return 0;
  int ch = free_channel();
  if (ch < 0) {
    log_warning("audio: every channel is busy; '{}' of '{}' not played", request.clip, request.source);
    return 0;
  }
  if (auto old = m_channel_voice[static_cast<size_t>(ch)]) m_voice_channel.erase(old);
  // The channel still has its previous sound's volume, so the new one is set before the first
  // block is mixed.
  Mix_Volume(ch, mixer_volume(request.volume));
  int loops = request.playback == AudioPlayback::Loop ? -1 : 0;
  if (Mix_PlayChannel(ch, it->second.chunk, loops) < 0) {
    log_warning("audio: cannot play '{}': {}", request.clip, Mix_GetError());
    m_channel_voice[static_cast<size_t>(ch)] = 0;
    return 0;
  }
  AudioVoiceId voice = m_next_voice++;
  m_channel_voice[static_cast<size_t>(ch)] = voice;
  m_voice_channel[voice] = ch;
  return voice;
}

// Gives -1 once the voice has ended or its channel has passed to another, so that a late stop or
// volume change cannot hit a different sound. A paused voice still counts as playing.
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

void MixerAudioBackend::set_volume(AudioVoiceId voice, float volume) {
  if (int ch = channel_of(voice); ch >= 0) Mix_Volume(ch, mixer_volume(volume));
}

bool MixerAudioBackend::is_playing(AudioVoiceId voice) const { return channel_of(voice) >= 0; }

void MixerAudioBackend::set_device_paused(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

} // namespace wb::host
