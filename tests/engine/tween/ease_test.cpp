/*
 * Holds the easing curves to their numbers in two ways. ease_value is compared with a table of
 * reference values, at both ends and just inside them, while the block forms are compared bit for
 * bit with the function that ease_curve returns for the same ease. The loops over all curves cast
 * 0 to k_ease_count - 1 to Ease, so they rely on the enumerators being numbered from zero without
 * gaps.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

using namespace wb;

namespace {

struct EaseCase {
  Ease ease;
  std::array<float, 3> at; // values at t = 0.25, 0.5, 0.75
};

// Reference values worked out independently of the engine's formulas.
constexpr EaseCase k_cases[] = {
    {Ease::Linear, {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InCirc, {0.0317542f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
};

TEST(Ease, EveryCurveMatchesItsReferenceValues) {
  // An ease added without a row here stops the build. Only the counts are compared, so each row
  // has to name a different ease.
  static_assert(std::size(k_cases) == k_ease_count, "one row per ease");
  for (const EaseCase& c : k_cases) {
    SCOPED_TRACE(std::string(ease_name(c.ease)));
    // The table is rounded to seven decimals, so an exact comparison would fail: InQuart at 0.25
    // is 0.00390625, but its row holds 0.0039062.
    EXPECT_NEAR(ease_value(c.ease, 0.25f), c.at[0], 2e-6f);
    EXPECT_NEAR(ease_value(c.ease, 0.5f), c.at[1], 2e-6f);
    EXPECT_NEAR(ease_value(c.ease, 0.75f), c.at[2], 2e-6f);
  }
}

TEST(Ease, EveryCurveStartsAndEndsExactlyOnItsEndPoints) {
  for (int i = 0; i < k_ease_count; ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(ease_name(ease)));
    // Exact on purpose. The plain exponential formula 2^(10t - 10) gives about 0.00098 at t = 0,
    // so such a curve needs its end points handled apart.
    EXPECT_EQ(ease_value(ease, 0.0f), 0.0f);
    EXPECT_EQ(ease_value(ease, 1.0f), 1.0f);
    // Progress outside 0..1 is held at the ends rather than extrapolated.
    EXPECT_EQ(ease_value(ease, -0.5f), 0.0f);
    EXPECT_EQ(ease_value(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, CurvesAreContinuousNearTheirEnds) {
  // The special cases at 0 and 1 must not hide a jump in the formula next to them.
  for (int i = 0; i < k_ease_count; ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(ease_name(ease)));
    // The tolerance leaves room for curves that are steep or slightly off at an end: InExpo is
    // still near 0.00098 here, and OutCirc has already climbed to about sqrt(2e-6) = 0.0014. A
    // jump larger than 0.002 fails.
    EXPECT_NEAR(ease_value(ease, 1e-6f), 0.0f, 2e-3f);
    EXPECT_NEAR(ease_value(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < k_ease_count; ++i) {
    auto ease = static_cast<Ease>(i);
    // An empty optional never equals an ease, so a name that is not found fails here, as does a
    // name shared by two eases.
    EXPECT_EQ(ease_from_name(ease_name(ease)), ease);
  }
  // The round trip would pass with any set of distinct names; this pins the spelling of one.
  EXPECT_EQ(ease_name(Ease::OutQuad), "OutQuad");
  // Begins with a real name, so a lookup that matched prefixes would be caught.
  EXPECT_FALSE(ease_from_name("OutQuadratic").has_value());
  EXPECT_FALSE(ease_from_name("").has_value());
}

} // namespace

namespace {

// Progress values that sit on and beside the curves' piece boundaries (the in-outs' middle, the
// bounce parabolas' joins), repeated to fill a block.
std::array<float, k_ease_block> block_of_progress() {
  constexpr float k_samples[] = {0.0f, 0.001f,       0.1f, 1.0f / 2.75f, 0.37f,        0.4999999f, 0.5f,    0.5000001f,
                                 0.6f, 2.0f / 2.75f, 0.8f, 0.9f,         2.5f / 2.75f, 0.99f,      0.9999f, 0.25f};
  std::array<float, k_ease_block> t{};
  for (size_t j = 0; j < t.size(); ++j) t[j] = k_samples[j % std::size(k_samples)];
  return t;
}

} // namespace

// Comparing the bits tells 0.0 from -0.0, which a float comparison takes as equal.
TEST(EaseBlock, EveryCurveGivesBitForBitWhatTheOneValueCurveGives) {
  const auto t = block_of_progress();
  for (int k = 0; k < k_ease_count; ++k) {
    const auto ease = static_cast<Ease>(k);
    std::array<float, k_ease_block> out{};
    ease_block(ease, t.data(), out.data());
    for (size_t j = 0; j < t.size(); ++j)
      ASSERT_EQ(std::bit_cast<uint32_t>(out[j]), std::bit_cast<uint32_t>(ease_curve(ease)(t[j])))
          << ease_name(ease) << " at " << t[j];
  }
}

TEST(EaseBlock, WhereEasesOnlyTheEntriesOfItsCurve) {
  const auto t = block_of_progress();
  for (int k = 0; k < k_ease_count; ++k) {
    const auto ease = static_cast<Ease>(k);
    // The next ease, wrapping from the last to the first, so it always differs from the one under
    // test.
    const auto other = static_cast<Ease>((k + 1) % k_ease_count);
    std::array<Ease, k_ease_block> eases{};
    // Entries 0, 3, 6 and so on use the curve. A period of three does not line up with groups of
    // four or eight, so the choice has to be made entry by entry.
    for (size_t j = 0; j < eases.size(); ++j) eases[j] = j % 3 == 0 ? ease : other;
    std::array<float, k_ease_block> out;
    // A marker far below what the curves give, so an entry that was eased or cleared by mistake
    // shows up.
    out.fill(-7.0f);
    ease_block_where(ease, eases.data(), t.data(), out.data());
    for (size_t j = 0; j < t.size(); ++j) {
      const float expected = j % 3 == 0 ? ease_curve(ease)(t[j]) : -7.0f;
      ASSERT_EQ(std::bit_cast<uint32_t>(out[j]), std::bit_cast<uint32_t>(expected))
          << ease_name(ease) << " entry " << j;
    }
  }
}
