/*
 * Checks that Random repeats its draws for a seed, keeps them within their ranges and gives fixed
 * numbers, and that Platform shares one replaceable generator. Each draw moves the generator on,
 * so equal results need the same calls in the same order.
 */
#include "engine/platform/platform.h"
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace wb;

namespace {

// Takes the generator by reference: the caller's own generator moves on by n draws.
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
  // The high end is excluded, so range(1, 10) has the nine values 1 to 9. The fixed seed makes the
  // outcome repeatable, not a matter of chance.
  EXPECT_EQ(seen.size(), 9u) << "every value of the range comes up";
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.uniform(1.0f, 1.0f), 1.0f);
  // With nothing to choose from the result is still 0, which is no valid index into an empty list;
  // callers must check for that first.
  EXPECT_EQ(random.index_below(0), 0u);
}

// A seed is one run on every target: these draws are the desktop's, and the same in the browser
// build, whose standard library would draw other numbers from the same generator.
TEST(Random, ASeedDrawsTheSameNumbersOnEveryTarget) {
  // All the draws below share this generator, so adding, removing or moving one changes the
  // numbers expected after it.
  Random random(11);
  std::vector<std::int32_t> whole;
  for (int i = 0; i < 4; ++i) whole.push_back(random.range(-5, 1000000));
  EXPECT_EQ(whole, (std::vector<std::int32_t>{180265, 68302, 19470, 664718}));
  std::vector<std::size_t> indices;
  for (int i = 0; i < 4; ++i) indices.push_back(random.index_below(10));
  EXPECT_EQ(indices, (std::vector<std::size_t>{4, 1, 7, 9}));
  EXPECT_EQ(random.uniform(-1.0f, 2.0f), 0x1.0add9p-2f);
  EXPECT_EQ(random.uniform(-1.0f, 2.0f), -0x1.5e7372p-1f);
  EXPECT_EQ(random.uniform(-1.0f, 2.0f), 0x1.d33b68p-2f);
}

TEST(Random, ThePlatformHoldsOneGeneratorUntilAnotherIsInstalled) {
  Random& first = Platform::random();
  EXPECT_EQ(&Platform::random(), &first) << "one generator for every draw";
  Platform::set_random(std::make_unique<Random>(9));
  EXPECT_EQ(Platform::random().seed(), 9u);
  Random expected(9);
  EXPECT_EQ(draws(Platform::random(), 5), draws(expected, 5));
  // The platform's generator outlives this test, so it is reset to keep seed 9 out of later ones.
  Platform::reset();
}
