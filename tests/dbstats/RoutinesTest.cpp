// The seventeen DbStats routines over an in-memory dataset: results, minimum counts and their
// messages, null handling, the cursor after the walk, and the errors of a missing source or field.
#include "StatsData.h"

#include "base/QORResStrings.h"
#include "dbstats/DbStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace qor;
using qortest::Cell;
using qortest::TStatsData;

namespace {

// One routine called with fixed mean and standard deviation arguments, so the table can treat
// all seventeen alike. The ...AndMean routines report their first output; the mean is checked
// separately below.
using Call = std::function<double(vcl::TDataSource*, const String& Field, bool Restore, bool NullAsZero)>;

struct Routine {
  const char* Name;
  Call Fn;
  int Minimum;
  bool NeedsStdDev;
};

Routine Plain(const char* Name, double (*Fn)(vcl::TDataSource*, const String&, bool, bool), int Minimum) {
  return {Name, [Fn](vcl::TDataSource* S, const String& F, bool R, bool N) { return Fn(S, F, R, N); }, Minimum, false};
}
Routine Pair(const char* Name, void (*Fn)(vcl::TDataSource*, const String&, double&, double&, bool, bool),
             int Minimum) {
  return {Name,
          [Fn](vcl::TDataSource* S, const String& F, bool R, bool N) {
            double a = 0, m = 0;
            Fn(S, F, a, m, R, N);
            return a;
          },
          Minimum, false};
}
Routine Moment(const char* Name, double (*Fn)(vcl::TDataSource*, const String&, double, double, bool, bool),
               int Minimum, double Mean, double StdDev) {
  return {Name, [=](vcl::TDataSource* S, const String& F, bool R, bool N) { return Fn(S, F, Mean, StdDev, R, N); },
          Minimum, true};
}

// Mean and standard deviation arguments for the kurtosis and skew routines over 0, 0, 0, 1:
// mean 1/4, sample sd 1/2, population sd √3/4.
const double kMean = 0.25, kSampleSd = 0.5, kPopSd = std::sqrt(3.0) / 4;

std::vector<Routine> AllRoutines() {
  return {
      Plain("QORMean", &QORMean, 1),
      Plain("GeometricMean", &GeometricMean, 1),
      Plain("HarmonicMean", &HarmonicMean, 1),
      Plain("RootMeanSquare", &RootMeanSquare, 1),
      {"MeanDeviation", [](vcl::TDataSource* S, const String& F, bool R, bool N) { return MeanDeviation(S, F, 2.0, R, N); },
       1, false},
      Plain("SampleVariance", &SampleVariance, 2),
      Plain("PopulationVariance", &PopulationVariance, 1),
      Plain("SampleStdDev", &SampleStdDev, 2),
      Plain("PopulationStdDev", &PopulationStdDev, 1),
      Pair("SampleVarianceAndMean", &SampleVarianceAndMean, 2),
      Pair("PopulationVarianceAndMean", &PopulationVarianceAndMean, 1),
      Pair("SampleStdDevAndMean", &SampleStdDevAndMean, 2),
      Pair("PopulationStdDevAndMean", &PopulationStdDevAndMean, 1),
      Moment("GetSampleKurtosis", &GetSampleKurtosis, 4, kMean, kSampleSd),
      Moment("GetPopulationKurtosis", &GetPopulationKurtosis, 4, kMean, kPopSd),
      Moment("GetSampleSkew", &GetSampleSkew, 3, kMean, kSampleSd),
      Moment("GetPopulationSkew", &GetPopulationSkew, 3, kMean, kPopSd),
  };
}

Routine Find(const std::string& Name) {
  for (const Routine& r : AllRoutines())
    if (Name == r.Name) return r;
  throw std::runtime_error("no routine " + Name);
}

const String& MinimumMessage(int Minimum) {
  switch (Minimum) {
    case 1: return rsAtLeastOne();
    case 2: return rsAtLeastTwo();
    case 3: return rsAtLeastThree();
    default: return rsAtLeastFour();
  }
}

std::string MessageOf(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

// ---- results ------------------------------------------------------------------------------------

struct ResultCase {
  const char* Routine;
  std::vector<double> Values;
  double Expected;
};

class RoutineResult : public testing::TestWithParam<ResultCase> {};

TEST_P(RoutineResult, MatchesTheClosedForm) {
  const ResultCase& c = GetParam();
  TStatsData data(TStatsData::Values(c.Values));
  const double got = Find(c.Routine).Fn(data.Source(), "X", true, false);
  EXPECT_NEAR(got, c.Expected, std::fabs(c.Expected) * 1e-15 + 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineResult,
    testing::Values(ResultCase{"QORMean", {1, 2, 3, 4}, 2.5},
                    ResultCase{"GeometricMean", {1, 2, 4, 8}, std::sqrt(8.0)},
                    ResultCase{"HarmonicMean", {1, 2, 4, 4}, 4.0 / 2.0},
                    ResultCase{"RootMeanSquare", {3, 4}, std::sqrt(12.5)},
                    ResultCase{"MeanDeviation", {1, 2, 3}, 2.0 / 3},
                    ResultCase{"SampleVariance", {1, 2, 3, 4}, 5.0 / 3},
                    ResultCase{"PopulationVariance", {1, 2, 3, 4}, 1.25},
                    ResultCase{"SampleStdDev", {1, 2, 3, 4}, std::sqrt(5.0 / 3)},
                    ResultCase{"PopulationStdDev", {1, 2, 3, 4}, std::sqrt(1.25)},
                    ResultCase{"SampleVarianceAndMean", {2, 4, 6}, 4},
                    ResultCase{"PopulationVarianceAndMean", {2, 4, 6}, 8.0 / 3},
                    ResultCase{"SampleStdDevAndMean", {2, 4, 6}, 2},
                    ResultCase{"PopulationStdDevAndMean", {2, 4, 6}, std::sqrt(8.0 / 3)},
                    ResultCase{"GetSampleKurtosis", {0, 0, 0, 1}, 4.0},
                    ResultCase{"GetPopulationKurtosis", {0, 0, 0, 1}, -2.0 / 3},
                    ResultCase{"GetSampleSkew", {0, 0, 0, 1}, 2.0},
                    ResultCase{"GetPopulationSkew", {0, 0, 0, 1}, 2 / std::sqrt(3.0)}),
    [](const testing::TestParamInfo<ResultCase>& I) { return std::string(I.param.Routine); });

TEST(AndMeanRoutines, WriteTheMeanBesideTheSpread) {
  TStatsData data(TStatsData::Values({2, 4, 6, 8}));
  double v = 0, m = 0;
  SampleVarianceAndMean(data.Source(), "X", v, m, true, false);
  EXPECT_DOUBLE_EQ(v, 20.0 / 3);
  EXPECT_DOUBLE_EQ(m, 5);
  PopulationStdDevAndMean(data.Source(), "X", v, m, true, false);
  EXPECT_DOUBLE_EQ(v, std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(m, 5);
}

TEST(AndMeanRoutines, WriteNothingWhenTheyRaise) {
  TStatsData data(TStatsData::Values({7}));
  double v = -1, m = -1;
  EXPECT_THROW(SampleStdDevAndMean(data.Source(), "X", v, m, true, false), vcl::EMathError);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(m, -1);
}

TEST(RootMeanSquare, IsTheRootOfTheMeanOfTheSquaresNotTheNorm) {
  TStatsData data(TStatsData::Values({3, 4}));
  EXPECT_DOUBLE_EQ(RootMeanSquare(data.Source(), "X", true, false), std::sqrt(12.5));
}

TEST(GeometricMean, NeitherOverflowsNorUnderflowsOnLongRuns) {
  TStatsData big(TStatsData::Values(std::vector<double>(1000, 1e10)));
  EXPECT_NEAR(GeometricMean(big.Source(), "X", true, false), 1e10, 1e10 * 1e-14);
  TStatsData small(TStatsData::Values(std::vector<double>(2000, 0.001)));
  EXPECT_NEAR(GeometricMean(small.Source(), "X", true, false), 0.001, 0.001 * 1e-14);
}

// ---- minimum counts and messages ----------------------------------------------------------------

class EveryRoutine : public testing::TestWithParam<Routine> {};

TEST_P(EveryRoutine, RaisesItsMinimumCountMessageOnTooFewValues) {
  const Routine& r = GetParam();
  // One value fewer than the minimum, none of them zero (the means' positivity check passes).
  std::vector<double> values(static_cast<size_t>(r.Minimum - 1), 1.0);
  TStatsData data(TStatsData::Values(values));
  EXPECT_EQ(MessageOf([&] { r.Fn(data.Source(), "X", true, false); }), MinimumMessage(r.Minimum));
}

TEST_P(EveryRoutine, OnAnEmptyDatasetRaisesTheCountMessageOrTheStdDevMessageFirst) {
  const Routine& r = GetParam();
  TStatsData data({});
  EXPECT_EQ(MessageOf([&] { r.Fn(data.Source(), "X", true, false); }), MinimumMessage(r.Minimum));
  if (r.NeedsStdDev) {
    const std::string zeroSd = MessageOf([&] {
      const std::string name = r.Name;
      if (name == "GetSampleKurtosis") GetSampleKurtosis(data.Source(), "X", 1, 0, true, false);
      if (name == "GetPopulationKurtosis") GetPopulationKurtosis(data.Source(), "X", 1, 0, true, false);
      if (name == "GetSampleSkew") GetSampleSkew(data.Source(), "X", 1, 0, true, false);
      if (name == "GetPopulationSkew") GetPopulationSkew(data.Source(), "X", 1, 0, true, false);
    });
    EXPECT_EQ(zeroSd, rsStdDev());
  }
}

TEST_P(EveryRoutine, ReturnsToTheBookmarkedRecordAlsoWhenItRaises) {
  const Routine& r = GetParam();
  // Five records with a zero in the middle: the geometric and harmonic means raise on it.
  TStatsData data(TStatsData::Values({1, 2, 0, 4, 5}));
  struct Step {
    const char* Field;
    bool Raises;
  };
  for (const Step& step : {Step{"X", false}, Step{"NoSuchField", true}}) {
    data.DataSet()->First();
    data.DataSet()->Next();
    ASSERT_EQ(data.DataSet()->RecNo(), 2);
    bool raised = false;
    try {
      r.Fn(data.Source(), step.Field, true, false);
    } catch (const vcl::Exception&) {
      raised = true;
    }
    if (step.Raises) {
      EXPECT_TRUE(raised) << step.Field;
    }
    EXPECT_EQ(data.DataSet()->RecNo(), 2) << step.Field;
  }
}

TEST_P(EveryRoutine, WithoutRestorePositionStaysOnTheLastRecordVisited) {
  const Routine& r = GetParam();
  TStatsData data(TStatsData::Values({1, 2, 3, 4, 5}));
  r.Fn(data.Source(), "X", false, false);
  EXPECT_EQ(data.DataSet()->RecNo(), 5);
}

TEST_P(EveryRoutine, RaisesAClearErrorForAMissingSourceOrDataset) {
  const Routine& r = GetParam();
  EXPECT_THROW(r.Fn(nullptr, "X", true, false), vcl::EDatabaseError);
  vcl::TDataSource empty(nullptr);
  const std::string msg = MessageOf([&] { r.Fn(&empty, "X", true, false); });
  EXPECT_NE(msg.find("dataset"), std::string::npos) << msg;
}

TEST_P(EveryRoutine, CountsOnlyTheRecordsTheFilterAccepts) {
  const Routine& r = GetParam();
  // The filter hides the 100s; the result must equal the one over the visible values alone.
  TStatsData filtered(TStatsData::Values({0, 100, 0, 1, 100, 0, 0}));
  filtered.DataSet()->SetOnFilterRecord(
      [](vcl::TDataSet* DS, bool& Accept) { Accept = DS->FieldByName("X")->AsFloat() != 100; });
  TStatsData plain(TStatsData::Values({0, 0, 1, 0, 0}));
  const std::string name = r.Name;
  if (name == "GeometricMean" || name == "HarmonicMean") return;  // zeros are refused there
  EXPECT_DOUBLE_EQ(r.Fn(filtered.Source(), "X", true, false), r.Fn(plain.Source(), "X", true, false));
}

INSTANTIATE_TEST_SUITE_P(All, EveryRoutine, testing::ValuesIn(AllRoutines()),
                         [](const testing::TestParamInfo<Routine>& I) { return std::string(I.param.Name); });

// ---- nulls --------------------------------------------------------------------------------------

TEST(Nulls, AreSkippedUnlessCountedAsZero) {
  TStatsData data({1.0, std::nullopt, 3.0});
  EXPECT_DOUBLE_EQ(QORMean(data.Source(), "X", true, false), 2.0);
  EXPECT_DOUBLE_EQ(QORMean(data.Source(), "X", true, true), 4.0 / 3);
  EXPECT_DOUBLE_EQ(PopulationVariance(data.Source(), "X", true, false), 1.0);
}

TEST(Nulls, OnEveryRecordCountNothingOrZeros) {
  TStatsData data({std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(MessageOf([&] { QORMean(data.Source(), "X", true, false); }), rsAtLeastOne());
  EXPECT_EQ(QORMean(data.Source(), "X", true, true), 0.0);
  EXPECT_EQ(MessageOf([&] { GeometricMean(data.Source(), "X", true, true); }), rsVectorNotPos());
}

TEST(OneValue, HasNoSampleVarianceButAZeroPopulationVariance) {
  TStatsData data(TStatsData::Values({42}));
  EXPECT_EQ(MessageOf([&] { SampleVariance(data.Source(), "X", true, false); }), rsAtLeastTwo());
  EXPECT_EQ(PopulationVariance(data.Source(), "X", true, false), 0.0);
}

TEST(PositiveMeans, StopAtTheFirstValueThatIsNotPositive) {
  TStatsData data(TStatsData::Values({1, 2, -3, 4}));
  EXPECT_EQ(MessageOf([&] { GeometricMean(data.Source(), "X", false, false); }), rsVectorNotPos());
  EXPECT_EQ(data.DataSet()->RecNo(), 3);
  EXPECT_EQ(MessageOf([&] { HarmonicMean(data.Source(), "X", true, false); }), rsVectorNotPos());
}

} // namespace
