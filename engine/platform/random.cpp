/*
 * Draws from one Mersenne Twister, whose state moves on with the draws, so their order shapes the
 * results. Empty ranges return early and leave the state alone.
 */
#include "engine/platform/random.h"

#include <chrono>

namespace wb {

Random::Random() : Random(tick_count()) {}

Random::Random(std::uint32_t seed) : m_seed(seed), m_generator(seed) {}

std::int32_t Random::range(std::int32_t min, std::int32_t max_exclusive) {
  if (max_exclusive <= min) return min;
  // The distribution includes both ends: range(0, 3) draws 0, 1 or 2.
  return std::uniform_int_distribution<std::int32_t>(min, max_exclusive - 1)(m_generator);
}

std::size_t Random::index_below(std::size_t count) {
  if (count == 0) return 0;
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_generator);
}

float Random::uniform(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(min < max)) return min;
  return std::uniform_real_distribution<float>(min, max)(m_generator);
}

std::uint32_t Random::tick_count() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // The cast keeps the low 32 bits, which start again from 0 after about 49.7 days.
  return static_cast<std::uint32_t>(ms.count());
}

} // namespace wb
