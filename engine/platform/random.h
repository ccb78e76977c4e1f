#pragma once

#include <cstdint>
#include <random>

namespace wb {

// The one pseudo-random generator the app draws from. A run started with a seed makes the same
// draws in the same order every time (a scripted run sees the same challenges and the same card
// orders); otherwise the generator is seeded from the millisecond tick count when it is made.
class Random {
public:
  // Seeded from the millisecond tick count of the system's monotonic clock.
  Random();
  explicit Random(std::uint32_t seed);

  std::uint32_t seed() const { return m_seed; }

  // A whole number drawn uniformly from min up to, but not including, max_exclusive; min when
  // that range is empty.
  std::int32_t range(std::int32_t min, std::int32_t max_exclusive);
  // An index drawn uniformly from 0 to count - 1; 0, with nothing drawn, when count is 0.
  std::size_t index_below(std::size_t count);
  // A number drawn uniformly from [min, max].
  float uniform(float min, float max);

  // Milliseconds of the system's monotonic clock, wrapped to 32 bits.
  static std::uint32_t tick_count();

private:
  // A whole number drawn uniformly below count (at least 1).
  std::uint32_t below(std::uint32_t count);

  std::uint32_t m_seed;
  std::mt19937 m_generator;
};

} // namespace wb
