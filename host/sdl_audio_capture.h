#pragma once

#include "engine/platform/audio_capture.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace wb::host {

// What a parent reads where recording cannot happen, each one sentence, in one place.
namespace microphone_text {
inline constexpr char k_none[] = "This device has no microphone.";
inline constexpr char k_no_sound_system[] = "This device's sound system is not available, so nothing can be recorded.";
inline constexpr char k_cannot_open[] = "The microphone could not be opened. Check that no other program is using it.";
} // namespace microphone_text

// The microphone through SDL's audio capture: mono float samples at the rate asked for (16 kHz for
// a spoken word), gathered on SDL's audio thread into a buffer that take_samples() empties. The
// buffer holds at most k_max_buffered_seconds: a device that delivers faster than it is emptied
// (SDL's disk driver reading a file) waits for room instead of growing it.
//
// It captures through the audio subsystem that is started when it is made (the window's); a
// caller that wants another driver starts it first (SDL_AudioInit).
class SdlAudioCapture final : public AudioCapture {
public:
  static constexpr double k_max_buffered_seconds = 30.0;

  SdlAudioCapture() = default;
  ~SdlAudioCapture() override;
  SdlAudioCapture(const SdlAudioCapture&) = delete;
  SdlAudioCapture& operator=(const SdlAudioCapture&) = delete;

  bool available() const override;
  std::string unavailable_reason() const override;
  Result<void> start(int sample_rate) override;
  std::vector<float> take_samples() override;
  void stop() override;

  bool recording() const { return m_device != 0; }
  // Waits, up to timeout, until at least count samples are held; whether they are.
  bool wait_for(std::size_t count, std::chrono::milliseconds timeout);

private:
  static void SDLCALL on_samples(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID m_device = 0;
  std::size_t m_capacity = 0;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<float> m_samples;
  bool m_stopping = false;
};

} // namespace wb::host
