#include "tools/sound_synth/app_sounds.h"

#include "tools/sound_synth/voices.h"

#include <array>

namespace wb::tools {
namespace {

constexpr double k_beat = 60.0 / 80.0;
constexpr int k_bars = 8;
constexpr int k_beats_per_bar = 4;

// Peaks well below full scale: the music sits about 6 dB under the spoken words at the volume it
// plays at (0.7), and clicks must not startle.
constexpr double k_music_peak = 0.355; // -9 dBFS
constexpr double k_click_peak = 0.45;  // about -7 dBFS

// Chords of the eight bars (I vi IV V twice; the last V leads back into the first bar).
struct Chord {
  int root; // MIDI note of the bass
  std::array<int, 3> tones;
};
constexpr std::array<Chord, k_bars> k_chords = {{
    {48, {60, 64, 67}}, // C
    {45, {57, 60, 64}}, // Am
    {41, {57, 60, 65}}, // F
    {43, {59, 62, 67}}, // G
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {59, 62, 67}},
}};

// The tune: start and length in beats from the top, MIDI note.
struct TuneNote {
  double beat;
  double beats;
  int midi;
};
constexpr TuneNote k_tune[] = {
    // bar 1
    {0, 1, 76},
    {1, 1, 79},
    {2, 0.5, 81},
    {2.5, 0.5, 79},
    {3, 1, 76},
    // bar 2
    {4, 1, 72},
    {5, 0.5, 76},
    {5.5, 0.5, 74},
    {6, 2, 72},
    // bar 3
    {8, 1, 72},
    {9, 1, 77},
    {10, 1, 81},
    {11, 1, 79},
    // bar 4
    {12, 1, 77},
    {13, 1, 76},
    {14, 2, 74},
    // bar 5
    {16, 1, 76},
    {17, 1, 79},
    {18, 1, 84},
    {19, 0.5, 83},
    {19.5, 0.5, 81},
    // bar 6
    {20, 1, 79},
    {21, 1, 76},
    {22, 2, 81},
    // bar 7
    {24, 1, 77},
    {25, 1, 81},
    {26, 1, 79},
    {27, 1, 77},
    // bar 8
    {28, 1, 76},
    {29, 1, 74},
    {30, 1, 71},
    {31, 1, 74},
};

void add_chords(SampleBuffer& music) {
  for (int bar = 0; bar < k_bars; ++bar) {
    const Chord& chord = k_chords[static_cast<std::size_t>(bar)];
    const double start = bar * k_beats_per_bar * k_beat;
    for (int tone : chord.tones) add_pad(music, {start, k_beats_per_bar * k_beat, midi_frequency(tone), 0.07});
    // Bass on beats one and three.
    for (int beat : {0, 2}) add_bass(music, {start + beat * k_beat, 1.5 * k_beat, midi_frequency(chord.root), 0.22});
    // A light sparkle of chord tones an octave up, on the off-beats of two and four.
    add_mallet(music, {start + 1.5 * k_beat, 0.4 * k_beat, midi_frequency(chord.tones[1] + 12), 0.07}, 0.25);
    add_mallet(music, {start + 3.5 * k_beat, 0.4 * k_beat, midi_frequency(chord.tones[2] + 12), 0.07}, 0.25);
  }
}

void add_tune(SampleBuffer& music) {
  for (const TuneNote& n : k_tune)
    add_mallet(music, {n.beat * k_beat, n.beats * k_beat, midi_frequency(n.midi), 0.3}, 0.6);
}

} // namespace

SampleBuffer render_home_music(int rate) {
  SampleBuffer music(k_bars * k_beats_per_bar * k_beat, rate, SampleBuffer::Ends::Wrap);
  add_chords(music);
  add_tune(music);
  music.normalise(k_music_peak);
  return music;
}

SampleBuffer render_button_click(int rate) {
  SampleBuffer click(0.12, rate, SampleBuffer::Ends::Cut);
  add_pop(click, {0.0, 0.12, 1100.0, 1.0}, 520.0, 0.018, 0.03);
  click.normalise(k_click_peak);
  return click;
}

SampleBuffer render_gameplay_click(int rate) {
  SampleBuffer pop(0.1, rate, SampleBuffer::Ends::Cut);
  add_pop(pop, {0.0, 0.1, 600.0, 1.0}, 1250.0, 0.025, 0.025);
  pop.normalise(k_click_peak);
  return pop;
}

} // namespace wb::tools
