#pragma once

#include "tools/sound_synth/sample_buffer.h"

namespace wb::tools {

// The instruments of the app's sounds. Each adds one note to a buffer; start and length are in
// seconds, frequency in hertz, level a linear amplitude. Every note begins and ends at zero, so
// nothing clicks at its edges.
struct Note {
  double start = 0.0;
  double length = 0.0;
  double frequency = 0.0;
  double level = 0.0;
};

// A soft mallet: quick attack, a ringing decay, faint upper partials.
void add_mallet(SampleBuffer& buffer, const Note& note, double ring_seconds);
// A warm held chord voice: slow swell, two slightly detuned tones, gentle release.
void add_pad(SampleBuffer& buffer, const Note& note);
// A round plucked bass.
void add_bass(SampleBuffer& buffer, const Note& note);
// A bubble pop: a tone gliding from note.frequency to end_frequency and dying away quickly.
void add_pop(SampleBuffer& buffer, const Note& note, double end_frequency, double glide_seconds, double decay_seconds);

// Equal temperament, A4 = 440 Hz = MIDI note 69.
double midi_frequency(int midi_note);

} // namespace wb::tools
