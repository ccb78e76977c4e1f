#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// The device's microphone, as mono float samples in [-1, 1] at the rate asked for. The host puts
// the real one in place; without one, available() says why recording cannot happen, and the
// screens that record offer importing a sound file instead.
class AudioCapture {
public:
  virtual ~AudioCapture() = default;
  // Whether a capture device can be opened here; when not, unavailable_reason() says why in a
  // sentence a parent can read ("This device has no microphone.").
  virtual bool available() const = 0;
  virtual std::string unavailable_reason() const = 0;
  // Opens the device and starts recording at sample_rate (16,000 for a spoken word).
  virtual Result<void> start(int sample_rate) = 0;
  // The samples recorded since the last call (none once stopped).
  virtual std::vector<float> take_samples() = 0;
  virtual void stop() = 0;
};

// A device with no microphone.
class NoAudioCapture final : public AudioCapture {
public:
  bool available() const override { return false; }
  std::string unavailable_reason() const override { return "This device has no microphone."; }
  Result<void> start(int) override { return Error{{}, 0, unavailable_reason()}; }
  std::vector<float> take_samples() override { return {}; }
  void stop() override {}
};

} // namespace wb
