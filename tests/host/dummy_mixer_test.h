#pragma once

#include "host/mixer_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace wb::host::test {

// The window's mixer on SDL's dummy audio device: it mixes without any sound hardware.
class DummyMixerTest : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    mixer = MixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    mixer.reset();
    SDL_Quit();
  }

  std::unique_ptr<MixerAudioBackend> mixer;
};

} // namespace wb::host::test
