#pragma once

#include "engine/platform/audio_capture.h"
#include "host/sdl_audio_capture.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wb::host {

class TraceWriter;

// The microphone of a headless run: SDL's disk audio driver reads a raw file (32-bit float samples
// in the machine's byte order, mono, at the rate recorded: 16 kHz for a word) as what the microphone
// hears, and silence after its end. A run has a microphone only while such a file is named: by the
// environment (SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILEIN) or by the script (microphone FILE);
// otherwise it has none, as a device without one, and says so.
//
// Its samples follow the simulated clock, not the wall clock: each take_samples() gives exactly
// the samples of the simulated time since recording started that were not given yet, so a
// scripted take lasts what its waits last however fast the run goes, and the same script records
// the same samples. The driver reads the file as fast as they are asked for.
//
// Starting and stopping are traced: microphone.start (rate), microphone.stop (samples given, their
// peak in dBFS).
class HeadlessMicrophone final : public AudioCapture {
public:
  using Clock = std::function<double()>;

  // The file the environment names as what the microphone hears (SDL_DISKAUDIOFILEIN, when
  // SDL_AUDIODRIVER is "disk"); read before the run sets its own drivers.
  static std::optional<std::filesystem::path> named_by_environment();

  HeadlessMicrophone(Clock clock, TraceWriter& trace, std::optional<std::filesystem::path> file);
  ~HeadlessMicrophone() override;
  HeadlessMicrophone(const HeadlessMicrophone&) = delete;
  HeadlessMicrophone& operator=(const HeadlessMicrophone&) = delete;

  // What the microphone hears from the next start on: the raw file, or nothing (no microphone).
  void hear(std::optional<std::filesystem::path> file);

  bool available() const override;
  std::string unavailable_reason() const override;
  Result<void> start(int sample_rate) override;
  std::vector<float> take_samples() override;
  void stop() override;

private:
  bool driver_started() const;

  Clock m_clock;
  TraceWriter* m_trace;
  std::optional<std::filesystem::path> m_file;
  mutable std::optional<bool> m_driver; // started, once tried
  SdlAudioCapture m_capture;
  int m_rate = 0;
  double m_started_at = 0;
  std::size_t m_given = 0;
  float m_peak = 0;
  std::vector<float> m_kept; // read from the driver, not yet due
};

} // namespace wb::host
