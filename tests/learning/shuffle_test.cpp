/*
 * Checks that the shuffle arranges a list as one single cycle through all its elements, so that
 * with two or more words none keeps its place, and that different seeds reach the different
 * cycles. The lists hold 0 to n-1, which lets a result be read as a permutation: the value at an
 * index is also the next index to visit.
 */
#include "learning/common_words_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

std::vector<int> shuffled(int n, std::uint32_t seed) {
  std::vector<int> list(static_cast<size_t>(n));
  std::iota(list.begin(), list.end(), 0);
  return CommonWords_Mode::Shuffle(list, seed);
}

// The length of the cycle through element 0 of the permutation.
size_t cycle_length(const std::vector<int>& p) {
  // {1, 2, 0} is walked 0, 1, 2, 0 and gives 3, while {1, 0, 2} is back at 0 after 2. The bound on
  // length stops a walk that never returns to 0; it then gives size + 1, which matches no valid
  // length.
  size_t length = 0;
  int at = 0;
  do {
    at = p[static_cast<size_t>(at)];
    ++length;
  } while (at != 0 && length <= p.size());
  return length;
}

} // namespace

TEST(ShuffleTest, ShufflesInPlaceAndReturnsTheSameList) {
  std::vector<int> list{1, 2, 3};
  EXPECT_EQ(&CommonWords_Mode::Shuffle(list, 7u), &list);
  std::vector<int> none;
  EXPECT_TRUE(CommonWords_Mode::Shuffle(none, 7u).empty());
  std::vector<int> one{5};
  EXPECT_EQ(CommonWords_Mode::Shuffle(one, 7u), std::vector<int>{5});
}

TEST(ShuffleTest, OneCycleThroughEveryWordForManySeeds) {
  // Starts at 2 because a single word has no other place to go.
  for (int n = 2; n <= 12; ++n) {
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
      std::vector<int> p = shuffled(n, seed * 7919u + static_cast<std::uint32_t>(n));
      std::vector<int> sorted = p;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> identity(static_cast<size_t>(n));
      std::iota(identity.begin(), identity.end(), 0);
      ASSERT_EQ(sorted, identity) << "each word once, n=" << n;
      for (int i = 0; i < n; ++i) ASSERT_NE(p[static_cast<size_t>(i)], i) << "a word at its place, n=" << n;
      ASSERT_EQ(cycle_length(p), static_cast<size_t>(n)) << "a single cycle, n=" << n;
    }
  }
}

TEST(ShuffleTest, TwoWordsAlwaysSwapAndThreeWordsComeInOneOfTwoOrders) {
  std::set<std::vector<int>> threes;
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    EXPECT_EQ(shuffled(2, seed), (std::vector<int>{1, 0}));
    threes.insert(shuffled(3, seed));
  }
  // Of the six orders of three words, the other four leave at least one word where it was.
  EXPECT_EQ(threes, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
}

TEST(ShuffleTest, AllCyclesOfFourWordsTurnUp) {
  // (4-1)! = 6 single cycles, each drawn about equally often.
  std::map<std::vector<int>, int> counts;
  for (std::uint32_t seed = 0; seed < 6000; ++seed) ++counts[shuffled(4, seed)];
  ASSERT_EQ(counts.size(), 6u);
  // 6000 seeds over 6 cycles give 1000 each on average; the bound of 800 leaves room for chance.
  for (auto& [order, count] : counts) EXPECT_GT(count, 800) << "far from uniform";
}
