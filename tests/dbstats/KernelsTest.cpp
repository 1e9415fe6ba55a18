// The accumulators behind the statistics (shifted moments, the scaled product, the kurtosis and
// skew factors) against values known in closed form, and the value sort against std::sort.
#include "dbstats/StatsCommon.h"
#include "dbstats/StatsKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <functional>
#include <vector>

using namespace qor;

namespace {

struct MomentsCase {
  const char* Name;
  std::vector<double> Values;
  long double Mean;
  long double SampleVariance;
};

class ShiftedMoments : public testing::TestWithParam<MomentsCase> {};

TEST_P(ShiftedMoments, KeepTheDigitsOfASmallSpreadAroundALargeMean) {
  const MomentsCase& c = GetParam();
  TShiftedMoments m;
  for (double x : c.Values) m.Add(x);
  EXPECT_EQ(m.Count(), static_cast<int64_t>(c.Values.size()));
  EXPECT_NEAR(static_cast<double>(m.Mean()), static_cast<double>(c.Mean), std::fabs(static_cast<double>(c.Mean)) * 1e-16);
  EXPECT_NEAR(static_cast<double>(m.SampleVariance()), static_cast<double>(c.SampleVariance),
              static_cast<double>(c.SampleVariance) * 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ShiftedMoments,
    testing::Values(MomentsCase{"TenBillionPlusOneTwoThree", {1e10 + 1, 1e10 + 2, 1e10 + 3}, 1e10L + 2, 1.0L},
                    MomentsCase{"OneToFour", {1, 2, 3, 4}, 2.5L, 5.0L / 3},
                    MomentsCase{"Timestamps", {1.7e9 + 0.5, 1.7e9 + 1.5, 1.7e9 + 2.5, 1.7e9 + 3.5}, 1.7e9L + 2, 5.0L / 3},
                    MomentsCase{"NegativeLargeMean", {-1e12 - 2, -1e12 + 2}, -1e12L, 8.0L}),
    [](const testing::TestParamInfo<MomentsCase>& I) { return std::string(I.param.Name); });

// The same check must fail for the textbook one-pass formula over raw sums in double, or it
// proves nothing about the shifted accumulation.
TEST(ShiftedMoments, TheCheckCatchesTheRawSumFormula) {
  const std::vector<double> xs = {1e10 + 1, 1e10 + 2, 1e10 + 3};
  double s = 0, q = 0;
  for (double x : xs) {
    s += x;
    q += x * x;
  }
  const double raw = (q - s * s / 3) / 2;
  EXPECT_GT(std::fabs(raw - 1.0), 1e-15);
}

TEST(ShiftedMoments, GiveZeroSpreadForEqualValuesAndForTooFewValues) {
  TShiftedMoments m;
  EXPECT_EQ(m.Mean(), 0);
  EXPECT_EQ(m.SampleVariance(), 0);
  m.Add(0.1);
  EXPECT_EQ(m.SampleVariance(), 0);
  EXPECT_EQ(m.PopulationVariance(), 0);
  for (int i = 0; i < 9; ++i) m.Add(0.1);
  EXPECT_EQ(m.SumSqDev(), 0);
  EXPECT_EQ(static_cast<double>(m.Mean()), 0.1);
}

struct ProductCase {
  const char* Name;
  double Value;
  int Count;
};

class ScaledProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(ScaledProduct, RootOfManyEqualValuesIsTheValueWithoutOverflowOrUnderflow) {
  const ProductCase& c = GetParam();
  TScaledProduct p;
  for (int i = 0; i < c.Count; ++i) p.Multiply(c.Value);
  const double root = static_cast<double>(p.Root(c.Count));
  EXPECT_TRUE(std::isfinite(root));
  EXPECT_NEAR(root, c.Value, c.Value * 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Values, ScaledProduct,
                         testing::Values(ProductCase{"ThousandTimesTenToTheTen", 1e10, 1000},
                                         ProductCase{"TwoThousandTimesAThousandth", 0.001, 2000},
                                         ProductCase{"NearTheTopOfTheRange", 1e300, 5000},
                                         ProductCase{"NearTheBottomOfTheRange", 1e-300, 5000},
                                         ProductCase{"OneValue", 3.0, 1}),
                         [](const testing::TestParamInfo<ProductCase>& I) { return std::string(I.param.Name); });

TEST(ScaledProduct, MixedMagnitudesGiveTheirGeometricMean) {
  TScaledProduct p;
  for (int i = 0; i < 1000; ++i) {
    p.Multiply(1e300);
    p.Multiply(4e-300);
  }
  EXPECT_NEAR(static_cast<double>(p.Root(2000)), 2.0, 1e-14);
}

TEST(KurtosisFactors, StayExactForCountsWhere32BitProductsOverflow) {
  // n values of ±1 (half each): population excess kurtosis −2, sample −2(n − 1)/(n − 3).
  for (int64_t n : {4, 100, 1294, 2000, 100000}) {
    const long double k = static_cast<long double>(n);                 // Σ d⁴ = n
    const long double sPop = 1;
    const long double sSample = std::sqrt(k / (k - 1));
    EXPECT_NEAR(static_cast<double>(PopulationKurtosisFrom(k, n, sPop)), -2.0, 1e-15) << n;
    EXPECT_NEAR(static_cast<double>(SampleKurtosisFrom(k, n, sSample)), -2.0 * (n - 1) / (n - 3), 1e-14) << n;
  }
}

TEST(SkewFactors, MatchTheClosedFormOfThreeZerosAndAOne) {
  // 0, 0, 0, 1: Σd³ = 3/8; sample sd 1/2 gives sample skew 2; population sd √3/4 gives 2/√3.
  EXPECT_NEAR(static_cast<double>(SampleSkewFrom(0.375L, 4, 0.5L)), 2.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(PopulationSkewFrom(0.375L, 4, std::sqrt(3.0L) / 4)), 2 / std::sqrt(3.0), 1e-15);
  TCentralPowers p(0.25L);
  for (double x : {0.0, 0.0, 0.0, 1.0}) p.Add(x);
  EXPECT_EQ(p.SumCubes(), 0.375L);
  EXPECT_EQ(p.Count(), 4);
}

} // namespace

// ---- sorting ------------------------------------------------------------------------------------

namespace {

struct SortCase {
  const char* Name;
  std::function<TQORFloatVector()> Make;
};

class SortedCopy : public testing::TestWithParam<SortCase> {};

TEST_P(SortedCopy, OrdersLikeTheStandardSort) {
  const TQORFloatVector given = GetParam().Make();
  TQORFloatVector want = given;
  std::sort(want.begin(), want.end());
  const TQORFloatVector values = detail::SortedCopy(given);
  ASSERT_EQ(values.size(), want.size());
  for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], want[i]) << "at " << i;
}

TQORFloatVector Random(size_t N, double Lo, double Hi, uint64_t Seed) {
  std::mt19937_64 gen(Seed);
  std::uniform_real_distribution<double> dist(Lo, Hi);
  TQORFloatVector v(N);
  for (long double& x : v) x = dist(gen);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SortedCopy,
    testing::Values(
        SortCase{"MixedSigns", [] { return Random(50000, -1e6, 1e6, 1); }},
        SortCase{"LargeMeanSmallSpread", [] { return Random(50000, 1.7e9, 1.7e9 + 1, 2); }},
        SortCase{"ExtremesAndSubnormals",
                 [] {
                   TQORFloatVector v = Random(10000, -1, 1, 3);
                   const double extremes[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                              std::numeric_limits<double>::denorm_min(), -5e-324, 0.0, 1e-310, -1e-310,
                                              std::numeric_limits<double>::min()};
                   for (int r = 0; r < 100; ++r)
                     for (double s : extremes) v.push_back(s);
                   return v;
                 }},
        SortCase{"ManyRepeats",
                 [] {
                   TQORFloatVector v;
                   for (int i = 0; i < 30000; ++i) v.push_back((i * 7919) % 13 - 6);
                   return v;
                 }},
        // A value no double holds sends the whole set to the general sort.
        SortCase{"ExtendedValues", [] {
                   TQORFloatVector v = Random(20000, 0, 1, 4);
                   v.push_back(1.0L / 3);
                   return v;
                 }}),
    [](const testing::TestParamInfo<SortCase>& I) { return std::string(I.param.Name); });

} // namespace
