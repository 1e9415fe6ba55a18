// Skew, kurtosis and the mean test's t and p-value on a tiny spread around a large offset, against
// the exact values of the doubles as stored (tests/reference/stats_offset.py computes them).
//
// Correct digits are −log10 of the error relative to the exact value, or to 1 where the exact
// value is smaller than 1 (the skews here are about 1e-13: what counts is the error against the
// scale of a skew).
#include "dbstats/DbHypAnal.h"
#include "dbstats/TQORDBDescStats.h"
#include "dbstats/StatsData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace qor;
using qortest::TStatsData;

namespace {

struct Exact {
  long double SSkew, PSkew, SKurt, PKurt, T, P;
};

struct OffsetCase {
  const char* Name;
  double Offset, Step, MeanPop;
  Exact Ref;
};

const OffsetCase kCases[] = {
    {"Offset1e9", 1e9, 1e-3, 1e9 + 0.5,
     {-1.19183355751337690308041989382e-13L, -1.19004506175928684766884890681e-13L, -1.19999999996653968800773439671L,
      -1.20000239996910675791258168372L, 5.47448901445089977475731267299e-2L, 9.5635265172466252034890496076e-1L}},
    {"Offset1", 1.0, 1e-12, 1.0 + 5e-10,
     {-2.51806622723449472446181775677e-9L, -2.51428755299971097068378169587e-9L, -1.20000004823221839211894671818L,
      -1.20000244799379468726339196166L, 5.47403976477732435816379678098e-2L, 9.56356229950616693119594825797e-1L}},
};

std::vector<double> Values(const OffsetCase& C) {
  std::vector<double> xs;
  for (int k = 1; k <= 1000; ++k) xs.push_back(C.Offset + k * C.Step);
  return xs;
}

double Digits(long double Got, long double Want) {
  const long double err = std::fabs(Got - Want);
  if (err == 0) return 19;
  return static_cast<double>(-std::log10(err / std::max(std::fabs(Want), 1.0L)));
}

void ExpectTwelveDigits(const char* Set, const char* What, long double Got, long double Want) {
  const double d = Digits(Got, Want);
  std::printf("  %-10s %-22s %5.2f digits\n", Set, What, d);
  EXPECT_GE(d, 12) << What << ": " << static_cast<double>(Got) << " against " << static_cast<double>(Want);
}

class OffsetAccuracy : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetAccuracy, SkewAndKurtosisKeepTwelveDigits) {
  const OffsetCase& c = GetParam();
  TStatsData data(TStatsData::Values(Values(c)));
  auto* stats = new TQORDBDescStats(data.Owner());
  stats->SetDataSource(data.Source());
  stats->SetDataField("X");
  stats->RefreshStats();
  ExpectTwelveDigits(c.Name, "Skew", stats->Skew(), c.Ref.SSkew);
  ExpectTwelveDigits(c.Name, "Kurtosis", stats->Kurtosis(), c.Ref.SKurt);
  stats->SetPopulation(true);
  ExpectTwelveDigits(c.Name, "Skew (population)", stats->Skew(), c.Ref.PSkew);
  ExpectTwelveDigits(c.Name, "Kurtosis (population)", stats->Kurtosis(), c.Ref.PKurt);
}

TEST_P(OffsetAccuracy, TheMeanTestsStatisticAndPValueKeepTwelveDigits) {
  const OffsetCase& c = GetParam();
  TStatsData data(TStatsData::Values(Values(c)));
  auto* test = new TQORDBHypMean(data.Owner());
  test->SetDataSource(data.Source());
  test->SetDataField("X");
  test->SetMeanPop(c.MeanPop);
  test->RefreshStats();
  ExpectTwelveDigits(c.Name, "t", test->TestStat(), c.Ref.T);
  ExpectTwelveDigits(c.Name, "p-value", test->PValue(), c.Ref.P);
  EXPECT_FALSE(test->Rejected());
}

INSTANTIATE_TEST_SUITE_P(Sets, OffsetAccuracy, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OffsetCase>& I) { return std::string(I.param.Name); });

} // namespace
