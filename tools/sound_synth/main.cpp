// Synthesises the app's own sounds as WAV files for the encoder: the button click, the click of
// taps in play and the home screen's looping music.
//
//   sound_synth OUT_DIR      writes OUT_DIR/Click.wav, OUT_DIR/Pop.wav, OUT_DIR/MainMenuMusic.wav
//
// Everything is computed, nothing is random: the files are the same from build to build.

#include "tools/sound_synth/app_sounds.h"
#include "tools/sound_synth/wav_writer.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

constexpr int k_rate = 44100;

void write(const std::filesystem::path& dir, const char* name, const wb::tools::SampleBuffer& sound) {
  wb::tools::write_wav(dir / (std::string(name) + ".wav"), sound);
  std::printf("%s: %.3f s, peak %.1f dBFS, rms %.1f dBFS\n", name, sound.seconds(), 20.0 * std::log10(sound.peak()),
              20.0 * std::log10(sound.rms()));
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sound_synth OUT_DIR\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    write(dir, "Click", wb::tools::render_button_click(k_rate));
    write(dir, "Pop", wb::tools::render_gameplay_click(k_rate));
    write(dir, "MainMenuMusic", wb::tools::render_home_music(k_rate));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sound_synth: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
