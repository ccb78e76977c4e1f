#include "tools/sound_synth/voices.h"

#include <cmath>
#include <numbers>

namespace wb::tools {
namespace {

constexpr double k_tau = 2.0 * std::numbers::pi;

struct Partial {
  double ratio;
  double level;
  double decay_scale; // upper partials die away sooner, as on struck wood and metal
};

std::size_t index_of(const SampleBuffer& buffer, double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * buffer.rate()));
}

// Raised-cosine ramp from 0 at x <= 0 to 1 at x >= 1.
double smooth_ramp(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Fades a decaying note out over release seconds after it is let go at length.
double release_gate(double t, double length, double release) { return 1.0 - smooth_ramp((t - length) / release); }

void add_struck(SampleBuffer& buffer, const Note& note, const Partial* partials, int count, double attack, double ring,
                double release) {
  const std::size_t first = index_of(buffer, note.start);
  const std::size_t samples = index_of(buffer, note.length + release);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / buffer.rate();
    const double gate = smooth_ramp(t / attack) * release_gate(t, note.length, release);
    double value = 0.0;
    for (int p = 0; p < count; ++p)
      value += partials[p].level * std::exp(-t / (ring * partials[p].decay_scale)) *
               std::sin(k_tau * note.frequency * partials[p].ratio * t);
    buffer.add(first + i, note.level * gate * value);
  }
}

} // namespace

double midi_frequency(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

void add_mallet(SampleBuffer& buffer, const Note& note, double ring_seconds) {
  static constexpr Partial k_partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.22, 0.5}, {3.0, 0.06, 0.35}, {4.0, 0.03, 0.25}};
  add_struck(buffer, note, k_partials, 4, 0.006, ring_seconds, 0.12);
}

void add_bass(SampleBuffer& buffer, const Note& note) {
  // The second and third partials let small speakers, which cannot sound the fundamental, suggest it.
  static constexpr Partial k_partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.4, 0.6}, {3.0, 0.12, 0.4}};
  add_struck(buffer, note, k_partials, 3, 0.01, 0.45, 0.1);
}

void add_pad(SampleBuffer& buffer, const Note& note) {
  constexpr double attack = 0.35;
  constexpr double release = 0.5;
  constexpr double detune = 0.0012; // a slow beat of about half a hertz gives the chord some life
  const std::size_t first = index_of(buffer, note.start);
  const std::size_t samples = index_of(buffer, note.length + release);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / buffer.rate();
    const double gate = smooth_ramp(t / attack) * release_gate(t, note.length, release);
    const double f = note.frequency;
    const double value = 0.5 * std::sin(k_tau * f * (1.0 - detune) * t) +
                         0.5 * std::sin(k_tau * f * (1.0 + detune) * t) + 0.12 * std::sin(k_tau * 2.0 * f * t);
    buffer.add(first + i, note.level * gate * value);
  }
}

void add_pop(SampleBuffer& buffer, const Note& note, double end_frequency, double glide_seconds, double decay_seconds) {
  constexpr double attack = 0.002;
  const std::size_t first = index_of(buffer, note.start);
  const std::size_t samples = index_of(buffer, note.length);
  double phase = 0.0;
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / buffer.rate();
    const double frequency = end_frequency + (note.frequency - end_frequency) * std::exp(-t / glide_seconds);
    // The tail is faded to nothing before the end of the note, whatever the decay left.
    const double gate = smooth_ramp(t / attack) * (1.0 - smooth_ramp((t - 0.8 * note.length) / (0.2 * note.length)));
    const double value = std::sin(phase) + 0.15 * std::sin(2.0 * phase);
    buffer.add(first + i, note.level * gate * std::exp(-t / decay_seconds) * value);
    phase += k_tau * frequency / buffer.rate();
  }
}

} // namespace wb::tools
