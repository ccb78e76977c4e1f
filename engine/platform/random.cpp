#include "engine/platform/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace wb {

Random::Random() : Random(tick_count()) {}

Random::Random(std::uint32_t seed) : m_seed(seed), m_generator(seed) {}

// The draws are written out here rather than left to the standard library's distributions, whose
// algorithms each library chooses for itself: a seed must give the same run on every target (the
// desktop's library, the browser build's). They are the algorithms the desktop build has always
// drawn with, so its seeded runs are unchanged: a whole number below n by the multiply-and-shift
// method with rejection of the biased low products, a real one from one 32-bit draw scaled to [0, 1).
std::uint32_t Random::below(std::uint32_t count) {
  std::uint64_t product = std::uint64_t{m_generator()} * count;
  auto low = static_cast<std::uint32_t>(product);
  if (low < count) {
    const std::uint32_t threshold = (0u - count) % count;
    while (low < threshold) {
      product = std::uint64_t{m_generator()} * count;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

std::int32_t Random::range(std::int32_t min, std::int32_t max_exclusive) {
  if (max_exclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) - min);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + below(span));
}

std::size_t Random::index_below(std::size_t count) {
  if (count == 0) return 0;
  return below(static_cast<std::uint32_t>(std::min<std::size_t>(count, std::numeric_limits<std::uint32_t>::max())));
}

float Random::uniform(float min, float max) {
  if (!(min < max)) return min;
  float unit = static_cast<float>(m_generator()) / 4294967296.0f;
  if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
  return unit * (max - min) + min;
}

std::uint32_t Random::tick_count() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // The cast keeps the low 32 bits, which start again from 0 after about 49.7 days.
  return static_cast<std::uint32_t>(ms.count());
}

} // namespace wb
