/*
 * Measures mono samples with libebur128, feeding them to a Meter that owns the library's state for
 * a single call. Failures are not reported apart: loudness falls back to -70 and the peak to 0.
 */
#include "engine/audio/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wb {

namespace {

constexpr double k_block_seconds = 0.4;
constexpr double k_unmeasurable = -70.0;

class Meter {
public:
  // The state is null when the library cannot create it; add() then returns false, and callers use
  // get() only after a successful add().
  Meter(int rate, int mode) : m_state(ebur128_init(1, static_cast<unsigned long>(rate), mode)) {}
  ~Meter() {
    if (m_state) ebur128_destroy(&m_state);
  }
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;

  bool add(std::span<const float> samples) {
    return m_state && ebur128_add_frames_float(m_state, samples.data(), samples.size()) == EBUR128_SUCCESS;
  }
  ebur128_state* get() { return m_state; }

private:
  ebur128_state* m_state;
};

} // namespace

double integrated_loudness(std::span<const float> samples, int rate) {
  if (rate <= 0 || samples.empty()) return k_unmeasurable;
  Meter meter(rate, EBUR128_MODE_I);
  if (!meter.add(samples)) return k_unmeasurable;
  // At 48000 Hz a block is 19200 samples, so a sound of 12000 gets 7200 zeros after it.
  const auto block = static_cast<std::size_t>(std::ceil(k_block_seconds * rate));
  if (samples.size() < block) {
    const std::vector<float> padding(block - samples.size(), 0.0f);
    if (!meter.add(padding)) return k_unmeasurable;
  }
  double loudness = 0;
  // Silence yields minus infinity with a success code, hence the finite check.
  if (ebur128_loudness_global(meter.get(), &loudness) != EBUR128_SUCCESS || !std::isfinite(loudness))
    return k_unmeasurable;
  return std::max(loudness, k_unmeasurable);
}

double true_peak(std::span<const float> samples, int rate) {
  if (rate <= 0 || samples.empty()) return 0;
  Meter meter(rate, EBUR128_MODE_TRUE_PEAK);
  double peak = 0;
  if (!meter.add(samples) || ebur128_true_peak(meter.get(), 0, &peak) != EBUR128_SUCCESS) return 0;
  return peak;
}

} // namespace wb
