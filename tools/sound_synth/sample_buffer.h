#pragma once

#include <cstddef>
#include <vector>

namespace wb::tools {

// Mono samples being synthesised, in -1..1. A looping buffer wraps what sounds past its end
// around to its start, so a note ringing over the seam carries on into the next pass and the
// loop is continuous; a plain buffer drops it.
class SampleBuffer {
public:
  enum class Ends { Cut, Wrap };

  SampleBuffer(double seconds, int rate, Ends ends);

  int rate() const { return m_rate; }
  std::size_t size() const { return m_samples.size(); }
  double seconds() const { return static_cast<double>(m_samples.size()) / m_rate; }
  const std::vector<double>& samples() const { return m_samples; }

  // Adds value at sample index (which may lie past the end).
  void add(std::size_t index, double value);

  double peak() const;
  double rms() const;
  // Scales every sample so that the loudest reaches target_peak.
  void normalise(double target_peak);

private:
  std::vector<double> m_samples;
  int m_rate;
  Ends m_ends;
};

} // namespace wb::tools
