/*
 * Sums voices sample by sample into a buffer whose length is fixed at construction, then measures
 * the mix and scales it as a whole.
 */
#include "tools/sound_synth/sample_buffer.h"

#include <cmath>
#include <stdexcept>

namespace wb::tools {

SampleBuffer::SampleBuffer(double seconds, int rate, Ends ends)
    : m_samples(static_cast<std::size_t>(std::llround(seconds * rate))), m_rate(rate), m_ends(ends) {
  if (m_samples.empty()) throw std::invalid_argument("a sound needs a length");
}

void SampleBuffer::add(std::size_t index, double value) {
  if (index >= m_samples.size()) {
    if (m_ends == Ends::Cut) return;
    // A remainder, so a tail longer than the loop wraps repeatedly: with 100 samples, index 250
    // lands on 50.
    index %= m_samples.size();
  }
  m_samples[index] += value;
}

double SampleBuffer::peak() const {
  double peak = 0.0;
  for (double s : m_samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double SampleBuffer::rms() const {
  double sum = 0.0;
  for (double s : m_samples) sum += s * s;
  return std::sqrt(sum / static_cast<double>(m_samples.size()));
}

void SampleBuffer::normalise(double target_peak) {
  double current = peak();
  // Silence would make the gain infinite and an infinite peak would make it zero, so both throw
  // before any sample changes.
  if (!(current > 0.0) || !std::isfinite(current)) throw std::runtime_error("the sound came out silent or broken");
  double gain = target_peak / current;
  for (double& s : m_samples) s *= gain;
}

} // namespace wb::tools
