/*
 * Records sound through an SDL capture device and hands it over in batches. start() opens the
 * device, SDL's audio thread then appends to m_samples in on_samples(), and the owner waits for
 * samples or takes them until stop(). One mutex guards the buffer and the stop flag, and one
 * condition variable serves both sides: it tells the owner of new data and the callback of new
 * room.
 */
#include "host/sdl_audio_capture.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstring>

namespace wb::host {

SdlAudioCapture::~SdlAudioCapture() { stop(); }

bool SdlAudioCapture::available() const {
  // A driver that cannot tell how many devices it has (-1) may still open its default one.
  return SDL_WasInit(SDL_INIT_AUDIO) != 0 && SDL_GetNumAudioDevices(1) != 0;
}

std::string SdlAudioCapture::unavailable_reason() const {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return microphone_text::k_no_sound_system;
  return microphone_text::k_none;
}

Result<void> SdlAudioCapture::start(int sample_rate) {
  stop();
  if (!available()) return failure(unavailable_reason());
  {
    std::lock_guard lock(m_mutex);
    m_samples.clear();
    m_stopping = false;
    // Counted in samples: at 16000 a second, 30 seconds make room for 480000.
    m_capacity = static_cast<std::size_t>(k_max_buffered_seconds * sample_rate);
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = on_samples;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts whatever the device records to this format, rate and channel count.
  m_device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
  if (m_device == 0) {
    log_warning("microphone: SDL cannot open the capture device: {}", SDL_GetError());
    return failure(microphone_text::k_cannot_open);
  }
  // SDL opens a device paused; the callback runs from here on.
  SDL_PauseAudioDevice(m_device, 0);
  return {};
}

void SDLCALL SdlAudioCapture::on_samples(void* self, Uint8* stream, int length) {
  auto* capture = static_cast<SdlAudioCapture*>(self);
  const auto count = static_cast<std::size_t>(length) / sizeof(float);
  std::unique_lock lock(capture->m_mutex);
  capture->m_changed.wait(
      lock, [&] { return capture->m_stopping || capture->m_samples.size() + count <= capture->m_capacity; });
  if (capture->m_stopping) return;
  const std::size_t at = capture->m_samples.size();
  capture->m_samples.resize(at + count);
  std::memcpy(capture->m_samples.data() + at, stream, count * sizeof(float));
  lock.unlock();
  capture->m_changed.notify_all();
}

std::vector<float> SdlAudioCapture::take_samples() {
  std::vector<float> out;
  {
    std::lock_guard lock(m_mutex);
    // Swapping keeps the lock short and leaves the buffer empty, so a callback waiting for room
    // can go on.
    out.swap(m_samples);
  }
  m_changed.notify_all();
  return out;
}

bool SdlAudioCapture::wait_for(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  // The buffer stops growing at m_capacity, so a larger count is lowered to it rather than waiting
  // in vain.
  return m_changed.wait_for(lock, timeout, [&] { return m_samples.size() >= std::min(count, m_capacity); });
}

void SdlAudioCapture::stop() {
  if (m_device == 0) return;
  {
    // The audio thread may be waiting for room: it gives up, and the device can be closed.
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  // The mutex must be free here: closing waits for a running callback, which needs the mutex to
  // return.
  SDL_CloseAudioDevice(m_device);
  m_device = 0;
  std::lock_guard lock(m_mutex);
  m_samples.clear();
}

} // namespace wb::host
