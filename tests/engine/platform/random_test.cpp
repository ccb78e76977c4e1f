/*
 * Checks the seeded generator: equal seeds repeat their draws, results stay in range, and Platform
 * keeps one shared generator until another is installed.
 */
#include "engine/platform/platform.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace wb;

namespace {

// Each call moves the generator on by n draws, so two results are comparable only if both
// generators started from the same point.
std::vector<std::int32_t> draws(Random& random, int n) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.range(0, 1000));
  return out;
}

} // namespace

TEST(Random, TheSameSeedRepeatsItsDrawsAndAnotherSeedDoesNot) {
  Random a(42), b(42), c(43);
  const std::vector<std::int32_t> first = draws(a, 20);
  EXPECT_EQ(draws(b, 20), first);
  EXPECT_NE(draws(c, 20), first);
  EXPECT_EQ(a.seed(), 42u);
}

TEST(Random, DrawsStayInsideTheirRangesAndEmptyRangesGiveTheirLowEnd) {
  Random random(7);
  std::set<std::int32_t> seen;
  // The integer range leaves out its high end, so nine values are possible; 500 draws from a fixed
  // seed are ample to meet them all.
  for (int i = 0; i < 500; ++i) {
    const std::int32_t n = random.range(1, 10);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 10);
    seen.insert(n);
    const float f = random.uniform(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LT(random.index_below(3), 3u);
  }
  EXPECT_EQ(seen.size(), 9u) << "every value of the range comes up";
  EXPECT_EQ(random.range(5, 5), 5);
  // A range whose high end lies below its low end counts as empty.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.uniform(1.0f, 1.0f), 1.0f);
  EXPECT_EQ(random.index_below(0), 0u);
}

TEST(Random, ThePlatformHoldsOneGeneratorUntilAnotherIsInstalled) {
  Random& first = Platform::random();
  EXPECT_EQ(&Platform::random(), &first) << "one generator for every draw";
  Platform::set_random(std::make_unique<Random>(9));
  EXPECT_EQ(Platform::random().seed(), 9u);
  Random expected(9);
  EXPECT_EQ(draws(Platform::random(), 5), draws(expected, 5));
  // Platform outlives this test, so the seeded generator is dropped here.
  Platform::reset();
}
