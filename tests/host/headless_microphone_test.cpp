/*
 * Feeds the headless microphone a file of raw float samples and a clock moved by hand, and checks
 * that the samples come out in step with that clock. The fixture writes the recording, and the
 * microphone reads the time through a lambda over m_now, so setting m_now is what lets time pass.
 * The remaining tests cover a missing recording and a missing sound system, where availability,
 * reason and start must agree.
 */
#include "host/headless_microphone.h"

#include "host/sdl_audio_capture.h"
#include "host/trace_writer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

namespace wb::host {
namespace {

// A recording of one second whose every sample is different: a slow ramp from -0.5 to 0.5.
std::vector<float> ramp() {
  std::vector<float> samples(16'000);
  // Sample 0 is -0.5 and sample 8,000 is 0, so a lost or repeated sample puts the ones after it
  // out of place.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 16'000.0f - 0.5f;
  return samples;
}

class HeadlessMicrophoneTest : public testing::Test {
protected:
  void SetUp() override {
    // With no flags SDL starts no audio subsystem, which the window microphone's test relies on.
    SDL_Init(0);
    m_file = std::filesystem::temp_directory_path() / ("wordbloom-microphone-" + std::to_string(::getpid()) + ".f32");
    std::ofstream out(m_file, std::ios::binary);
    const std::vector<float> samples = ramp();
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
  }
  void TearDown() override {
    std::filesystem::remove(m_file);
    SDL_Quit();
  }

  double m_now = 0;
  TraceWriter m_trace;
  std::filesystem::path m_file;
};

TEST_F(HeadlessMicrophoneTest, GivesTheRecordingSampleForSampleAsTheSimulatedClockRuns) {
  HeadlessMicrophone microphone([this] { return m_now; }, m_trace, m_file);
  ASSERT_TRUE(microphone.available()) << microphone.unavailable_reason();
  ASSERT_TRUE(microphone.start(16'000).ok());
  const std::vector<float> want = ramp();
  std::vector<float> heard;
  // Frames of uneven lengths, as a run's waits make them; nothing is due before time moves.
  EXPECT_TRUE(microphone.take_samples().empty());
  for (double at : {0.25, 0.26, 0.5, 0.9, 1.0}) {
    m_now = at;
    std::vector<float> more = microphone.take_samples();
    heard.insert(heard.end(), more.begin(), more.end());
    // The total follows the clock: 4,000 samples at 0.25 s and 4,160 at 0.26 s, so the second take
    // brings just 160.
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(at * 16'000));
  }
  EXPECT_EQ(heard, want);
  // After the recording's end the microphone hears silence.
  m_now = 1.5;
  const std::vector<float> after = microphone.take_samples();
  // Half a second at 16,000 a second: the stream goes on past the recording's end.
  EXPECT_EQ(after.size(), 8'000u);
  EXPECT_EQ(std::accumulate(after.begin(), after.end(), 0.0f), 0.0f);
  microphone.stop();
  EXPECT_TRUE(microphone.take_samples().empty());
}

TEST_F(HeadlessMicrophoneTest, ARunThatNamesNoRecordingHasNoMicrophoneAndSaysSo) {
  HeadlessMicrophone microphone([this] { return m_now; }, m_trace, std::nullopt);
  EXPECT_FALSE(microphone.available());
  EXPECT_EQ(microphone.unavailable_reason(), microphone_text::k_none);
  Result<void> started = microphone.start(16'000);
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error().message, microphone_text::k_none);
  // Named later, by the script, it records.
  microphone.hear(m_file);
  EXPECT_TRUE(microphone.available());
}

TEST_F(HeadlessMicrophoneTest, TheWindowMicrophoneWithoutTheSoundSystemSaysSo) {
  SdlAudioCapture capture;
  EXPECT_FALSE(capture.available());
  EXPECT_EQ(capture.unavailable_reason(), microphone_text::k_no_sound_system);
  EXPECT_FALSE(capture.start(16'000).ok());
}

} // namespace
} // namespace wb::host
