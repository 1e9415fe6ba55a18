// Vector sums, order statistics and the vector variance, kurtosis and skew.
//
// The accuracy cases use data with a large mean and a small spread, built exactly as
// tests/reference/vector_stats.py builds them, against its exact rational results.
#include "base/QORMath.h"

#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

/// "1.23e-18": figures for the XML report.
std::string Scientific(long double X) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.3Lg", X);
  return Buf;
}

using qor::TQORFloatVector;

struct TDataSet {
  const char* Name;
  long double Base;
  int Mult, Mod, Power, Div, N;
  long double Mean, Variance, SampleSkew, SampleKurtosis;

  TQORFloatVector Values() const {
    TQORFloatVector V;
    for (int K = 1; K <= N; ++K) {
      long double R = static_cast<long double>((static_cast<long long>(K) * Mult) % Mod);
      if (Power == 2) R = R * R;
      V.push_back(Base + R / Div);
    }
    return V;
  }
};

const TDataSet kDataSets[] = {
    {"billion plus tenths", 1000000000L, 1, 1000000, 1, 10, 1000, 1000000050.05L, 834.166666666668997303740550297L, -1.45397226133822437800961958189e-17L, -1.19999999999999326098374752494L},
    {"timestamps with a skewed spread", 1700000000L, 37, 101, 2, 10000, 2000, 1700000000.33518615000188583508L, 0.0908237692891378763877830820083L, 0.64399833152704000224152500053L, -0.851372660109807388404132801251L},
    {"ten billion plus small integers", 10000000000L, 1, 4, 1, 1, 3, 10000000002.0L, 1.0L, 0.0L, 0.0L},
};

long double RelativeError(long double Got, long double Want) { return std::fabs(Got - Want) / std::fabs(Want); }

TEST(VectorStatistics, KeepTwelveDigitsOfMeanAndVarianceWhenTheMeanDwarfsTheSpread) {
  long double Worst = 0;
  for (const TDataSet& D : kDataSets) {
    const TQORFloatVector V = D.Values();
    long double Var = -1, Mean = -1;
    qor::SampleVarianceAndMean(V, Var, Mean);
    Worst = std::max({Worst, RelativeError(Mean, D.Mean), RelativeError(Var, D.Variance)});
    EXPECT_LE(RelativeError(Mean, D.Mean), 1e-13L) << D.Name;
    EXPECT_LE(RelativeError(Var, D.Variance), 1e-12L) << D.Name;
    EXPECT_EQ(qor::SampleVariance(V), Var) << D.Name;
    EXPECT_LE(RelativeError(qor::MeanVector(V), D.Mean), 1e-13L) << D.Name;
  }
  // The worst relative error, in the XML report (--gtest_output=xml).
  RecordProperty("MaxRelativeError", Scientific(Worst));
}

TEST(VectorStatistics, TheDataSetsDefeatTheOnePassFormula) {
  // Proves the accuracy cases can fail: Q - S^2/n over raw long-double sums of the same values is
  // off by far more than the twelve digits demanded above.
  const TDataSet& D = kDataSets[0];
  const TQORFloatVector V = D.Values();
  long double S = 0, Q = 0;
  for (long double X : V) S += X, Q += X * X;
  const auto N = static_cast<long double>(V.size());
  EXPECT_GT(RelativeError((Q - S * S / N) / (N - 1), D.Variance), 1e-9L);
}

TEST(VectorStatistics, SkewAndKurtosisFromTheExactMomentsOfShiftedData) {
  for (const TDataSet& D : kDataSets) {
    const TQORFloatVector V = D.Values();
    long double Var = 0, Mean = 0;
    qor::SampleVarianceAndMean(V, Var, Mean);
    const long double S = std::sqrt(Var);
    EXPECT_NEAR(static_cast<double>(qor::GetSampleSkew(V, Mean, S)), static_cast<double>(D.SampleSkew), 1e-9)
        << D.Name;
    if (D.N >= 4) {
      EXPECT_NEAR(static_cast<double>(qor::GetSampleKurtosis(V, Mean, S)), static_cast<double>(D.SampleKurtosis), 1e-9)
          << D.Name;
    }
  }
}

TEST(VectorStatistics, PopulationAndSampleMomentsOfASmallSet) {
  // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, population variance 4, central moments m3 = 5.25, m4 = 44.5.
  const TQORFloatVector V{2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_NEAR(static_cast<double>(qor::GetPopulationSkew(V, 5, 2)), 42.0 / 8 / 8, 1e-15);
  EXPECT_NEAR(static_cast<double>(qor::GetPopulationKurtosis(V, 5, 2)), 356.0 / 8 / 16 - 3, 1e-15);
  const long double S = std::sqrt(32.0L / 7);
  const double Skew = 8 * 42.0 / (std::pow(static_cast<double>(S), 3) * 7 * 6);
  EXPECT_NEAR(static_cast<double>(qor::GetSampleSkew(V, 5, S)), Skew, 1e-14);
  const double Kurt = 8 * 9 * 356.0 / (std::pow(static_cast<double>(S), 4) * 7 * 6 * 5) - 3 * 49.0 / 30;
  EXPECT_NEAR(static_cast<double>(qor::GetSampleKurtosis(V, 5, S)), Kurt, 1e-14);
}

TEST(VectorSums, AreExactForValuesThatCancel) {
  struct TCase {
    const char* Name;
    std::function<long double()> Got;
    long double Want;
  };
  const TQORFloatVector X{1, 2, 3, 4};
  const TQORFloatVector Y{2, 4, 5, 9};
  const TCase Cases[] = {
      {"sum", [&] { return qor::SumVector(X); }, 10},
      {"sum of an empty vector", [] { return qor::SumVector({}); }, 0},
      {"sum keeps the small addend between huge ones", [] { return qor::SumVector({1e20L, 1, -1e20L}); }, 1},
      {"sum of squares", [&] { return qor::SumSqVector(X); }, 30},
      {"sum of squared deviations", [&] { return qor::SumSqDiffVector(X, 2.5L); }, 5},
      {"dot product", [&] { return qor::DotProdVectors(X, Y); }, 2 + 8 + 15 + 36},
      // y - (0 + 2x) = 0, 0, -1, 1
      {"squared residuals of a line", [&] { return qor::GetSSE(X, Y, 0, 2); }, 2},
  };
  for (const TCase& C : Cases) EXPECT_EQ(C.Got(), C.Want) << C.Name;
}

TEST(OrderStatistics, MedianModeAndQuartilesOfSortedValues) {
  struct TCase {
    const char* Name;
    TQORFloatVector Values;   // unsorted: the test sorts them
    long double Median;
    bool HasMode;
    long double Mode;
    long double Q1, Q3;
  };
  const TCase Cases[] = {
      {"one value", {7}, 7, false, 0, 7, 7},
      {"odd count", {3, 1, 2}, 2, false, 0, 1.5L, 2.5L},
      {"even count takes the middle pair's mean", {4, 1, 3, 2}, 2.5L, false, 0, 1.75L, 3.25L},
      {"one repeated value is the mode", {5, 1, 5, 3}, 4, true, 5, 2.5L, 5},
      {"ties go to the smallest value", {9, 2, 9, 2, 4}, 4, true, 2, 2, 9},
      {"the longest run wins over a smaller tie", {1, 1, 3, 3, 3, 8}, 3, true, 3, 1.5L, 3},
      {"type 7 interpolation", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5L, false, 0, 3.25L, 7.75L},
      {"huge values do not overflow the median", {1e4900L, 1e4900L}, 1e4900L, true, 1e4900L, 1e4900L, 1e4900L},
  };
  for (const TCase& C : Cases) {
    TQORFloatVector S = qor::Vector2FloatVector(C.Values);
    qor::QSortVector(S);
    EXPECT_TRUE(std::is_sorted(S.begin(), S.end())) << C.Name;
    EXPECT_EQ(qor::GetMedian(S), C.Median) << C.Name;
    long double Mode = -1;
    EXPECT_EQ(qor::GetMode(S, Mode), C.HasMode) << C.Name;
    EXPECT_EQ(Mode, C.Mode) << C.Name;
    long double Q1 = 0, Q3 = 0;
    qor::GetQuartiles(S, Q1, Q3);
    EXPECT_EQ(Q1, C.Q1) << C.Name;
    EXPECT_EQ(Q3, C.Q3) << C.Name;
  }
}

TEST(VectorStatistics, TooFewValuesRaiseTheMessageThatSaysHowMany) {
  struct TCase {
    const char* Name;
    std::function<void()> Call;
    const vcl::String& (*Message)();
  };
  long double A = 0, B = 0;
  const TQORFloatVector One{1}, Two{1, 2}, Three{1, 2, 4};
  const TCase Cases[] = {
      {"mean of nothing", [] { qor::MeanVector({}); }, qor::rsAtLeastOne},
      {"median of nothing", [] { qor::GetMedian({}); }, qor::rsVectorIsEmpty},
      {"quartiles of nothing", [&] { qor::GetQuartiles({}, A, B); }, qor::rsVectorIsEmpty},
      {"sample variance of one value", [&] { qor::SampleVariance(One); }, qor::rsAtLeastTwo},
      {"variance and mean of one value", [&] { qor::SampleVarianceAndMean(One, A, B); }, qor::rsAtLeastTwo},
      {"sample skew of two values", [&] { qor::GetSampleSkew(Two, 1.5L, 1); }, qor::rsAtLeastThree},
      {"population skew of two values", [&] { qor::GetPopulationSkew(Two, 1.5L, 1); }, qor::rsAtLeastThree},
      {"sample kurtosis of three values", [&] { qor::GetSampleKurtosis(Three, 2, 1); }, qor::rsAtLeastFour},
      {"population kurtosis of three values", [&] { qor::GetPopulationKurtosis(Three, 2, 1); }, qor::rsAtLeastFour},
      {"zero deviation is reported before the count", [] { qor::GetSampleKurtosis({}, 0, 0); }, qor::rsStdDev},
      {"zero deviation for the skew", [&] { qor::GetPopulationSkew(Three, 2, 1e-20L); }, qor::rsStdDev},
  };
  for (const TCase& C : Cases) {
    try {
      C.Call();
      ADD_FAILURE() << C.Name << ": nothing raised";
    } catch (const vcl::EMathError& E) {
      EXPECT_EQ(E.Message(), C.Message()) << C.Name;
    }
  }
  EXPECT_EQ(A, 0);   // a failed SampleVarianceAndMean writes neither output
  EXPECT_EQ(B, 0);
  EXPECT_THROW(qor::DotProdVectors(One, Two), vcl::EMathError);
  EXPECT_THROW(qor::GetSSE(One, Two, 0, 1), vcl::EMathError);
}

TEST(FloatTests, ToleranceAndPowerRules) {
  EXPECT_TRUE(qor::FloatIsZero(0));
  EXPECT_TRUE(qor::FloatIsZero(-1e-17L));
  EXPECT_FALSE(qor::FloatIsZero(1e-12L));
  EXPECT_TRUE(qor::FloatIsPositive(1e-12L));
  EXPECT_FALSE(qor::FloatIsPositive(1e-17L));
  EXPECT_FALSE(qor::FloatIsPositive(-3));
  EXPECT_TRUE(qor::SameFloat(0.1L + 0.2L, 0.3L));
  EXPECT_TRUE(qor::SameFloat(1e30L, 1e30L * (1 + 1e-18L)));
  EXPECT_FALSE(qor::SameFloat(1e30L, 1e30L * (1 + 1e-14L)));
  EXPECT_FALSE(qor::SameFloat(1, 1.000001L));
  EXPECT_EQ(qor::XtoY(2, 10), 1024);
  EXPECT_NEAR(static_cast<double>(qor::XtoY(1e10L, 0.001L)), std::pow(1e10, 0.001), 1e-15);
  EXPECT_EQ(qor::XtoY(0, 2), 0);
  EXPECT_THROW(qor::XtoY(-8, 1.0L / 3), vcl::EMathError);
  EXPECT_THROW(qor::XtoY(0, -1), vcl::EMathError);
}

} // namespace
