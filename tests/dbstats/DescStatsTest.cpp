// TQORDBDescStats: the value set it copies, the results, and the report line by line.
#include "StatsData.h"

#include "base/QORResStrings.h"
#include "dbstats/TQORDBDescStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qor;
using qortest::Cell;
using qortest::TStatsData;

namespace {

std::vector<std::string> Lines(const vcl::TStrings& L) {
  std::vector<std::string> out;
  for (int i = 0; i < L.Count(); ++i) out.push_back(L.Strings(i));
  return out;
}

std::string Tab(const String& Label, const std::string& Value) { return Label + "\t" + Value; }

struct Fixture {
  explicit Fixture(const std::vector<Cell>& Xs) : Data(Xs) {
    Stats = new TQORDBDescStats(Data.Owner());
    Stats->SetDataSource(Data.Source());
    Stats->SetDataField("X");
  }
  TStatsData Data;
  TQORDBDescStats* Stats;
};

TEST(DescStats, NewComponentReportsTheEmptyValueSet) {
  TQORDBDescStats stats(nullptr);
  EXPECT_EQ(stats.NoOfValues(), 0);
  EXPECT_EQ(Lines(*stats.DescStats()), std::vector<std::string>{rsVectorIsEmpty()});
  EXPECT_EQ(stats.Mean(), 0);
  EXPECT_FALSE(stats.ModeFound());
}

TEST(DescStats, ReportsSixteenLinesOfLabelTabValue) {
  Fixture f(TStatsData::Values({1, 2, 3, 4}));
  f.Stats->RefreshStats();
  const std::vector<std::string> expected = {
      Tab(rsDSNoOfValues(), "4"),       Tab(rsDSMaximum(), "4.0000"),  Tab(rsDSMinimum(), "1.0000"),
      Tab(rsDSRange(), "3.0000"),       Tab(rsDSSum(), "10.0000"),     Tab(rsDSSumSQ(), "30.0000"),
      Tab(rsDSMean(), "2.5000"),        rsDSNoMode(),                  Tab(rsDSMedian(), "2.5000"),
      Tab(rsDSVariance(), "1.6667"),    Tab(rsDSStdDev(), "1.2910"),   Tab(rsDSKurtosis(), "-1.2000"),
      Tab(rsDSSkew(), "0.0000"),        Tab(rsDSQtr1(), "1.7500"),     Tab(rsDSQtr3(), "3.2500"),
      Tab(rsDSIQR(), "1.5000"),
  };
  EXPECT_EQ(Lines(*f.Stats->DescStats()), expected);
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Variance()), 5.0 / 3);
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Kurtosis()), -1.2);
}

struct NotesCase {
  const char* Name;
  std::vector<double> Values;
  bool Population;
  std::vector<std::string> (*Expected)();
};

class DescStatsNotes : public testing::TestWithParam<NotesCase> {};

TEST_P(DescStatsNotes, StandInForStatisticsTheDataCannotGive) {
  const NotesCase& c = GetParam();
  Fixture f(TStatsData::Values(c.Values));
  f.Stats->SetPopulation(c.Population);
  f.Stats->RefreshStats();
  const std::vector<std::string> lines = Lines(*f.Stats->DescStats());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 13), c.Expected());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescStatsNotes,
    testing::Values(
        NotesCase{"OneSampleValue", {7}, false,
                  [] {
                    return std::vector<std::string>{rsDSNoMode(),     Tab(rsDSMedian(), "7.0000"), rsDSNEVariance(),
                                                    rsDSNEStdDev(),   rsDSNEKurtosis(),            rsDSNESkew()};
                  }},
        NotesCase{"OnePopulationValue", {7}, true,
                  [] {
                    return std::vector<std::string>{rsDSNoMode(), Tab(rsDSMedian(), "7.0000"), Tab(rsDSVariance(), "0.0000"),
                                                    Tab(rsDSStdDev(), "0.0000"), rsDSNEKurtosis(), rsDSNESkew()};
                  }},
        NotesCase{"FourEqualValues", {2, 2, 2, 2}, false,
                  [] {
                    return std::vector<std::string>{Tab(rsDSMode(), "2.0000"),     Tab(rsDSMedian(), "2.0000"),
                                                    Tab(rsDSVariance(), "0.0000"), Tab(rsDSStdDev(), "0.0000"),
                                                    rsDSSDKurtosis(),              rsDSSDSkew()};
                  }},
        NotesCase{"ThreeValues", {1, 2, 4}, false, [] {
                    return std::vector<std::string>{rsDSNoMode(),                 Tab(rsDSMedian(), "2.0000"),
                                                    Tab(rsDSVariance(), "2.3333"), Tab(rsDSStdDev(), "1.5275"),
                                                    rsDSNEKurtosis(),              Tab(rsDSSkew(), "0.9352")};
                  }}),
    [](const testing::TestParamInfo<NotesCase>& I) { return std::string(I.param.Name); });

struct ModeCase {
  const char* Name;
  std::vector<double> Values;
  bool Found;
  double Mode;
};

class DescStatsMode : public testing::TestWithParam<ModeCase> {};

TEST_P(DescStatsMode, IsTheMostFrequentValueAndTheSmallestOfTies) {
  const ModeCase& c = GetParam();
  Fixture f(TStatsData::Values(c.Values));
  f.Stats->RefreshStats();
  EXPECT_EQ(f.Stats->ModeFound(), c.Found);
  if (c.Found) {
    EXPECT_EQ(static_cast<double>(f.Stats->Mode()), c.Mode);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DescStatsMode,
                         testing::Values(ModeCase{"SingleMostFrequent", {5, 2, 5, 2, 5}, true, 5},
                                         ModeCase{"TieGoesToTheSmallest", {3, 1, 3, 1, 2}, true, 1},
                                         ModeCase{"NoRepeatNoMode", {4, 1, 3}, false, 0}),
                         [](const testing::TestParamInfo<ModeCase>& I) { return std::string(I.param.Name); });

TEST(DescStats, QuartilesInterpolateBetweenOrderStatistics) {
  Fixture f(TStatsData::Values({10, 1, 7, 3, 5, 9}));  // sorted 1 3 5 7 9 10
  f.Stats->RefreshStats();
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Q1()), 3.5);   // position 1.25
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Q3()), 8.5);   // position 3.75
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Median()), 6);
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->IQR()), 5);
}

TEST(DescStats, LeavesNullsOutOrCountsThemAsZero) {
  Fixture f({1.0, std::nullopt, 3.0});
  f.Stats->SetNullAsZero(false);
  f.Stats->RefreshStats();
  EXPECT_EQ(f.Stats->Values(), (TQORFloatVector{1, 3}));
  f.Stats->SetNullAsZero(true);
  f.Stats->RefreshStats();
  EXPECT_EQ(f.Stats->Values(), (TQORFloatVector{1, 0, 3}));
}

TEST(DescStats, TogglingPopulationRecomputesWithoutReadingTheDataset) {
  Fixture f(TStatsData::Values({1, 2, 3, 4, 10}));
  f.Stats->RefreshStats();
  const long double sampleVar = f.Stats->Variance(), sampleKurt = f.Stats->Kurtosis(), sampleSkew = f.Stats->Skew();
  f.Data.DataSet()->Close();
  f.Stats->SetPopulation(true);
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Variance()), static_cast<double>(sampleVar * 4 / 5));
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->StdDev()), std::sqrt(static_cast<double>(sampleVar * 4 / 5)));
  EXPECT_NE(f.Stats->Kurtosis(), sampleKurt);
  EXPECT_NE(f.Stats->Skew(), sampleSkew);
  EXPECT_EQ(f.Stats->NoOfValues(), 5);
}

TEST(DescStats, AReportDuringAnUpdateEndsItAndShowsFreshValues) {
  Fixture f(TStatsData::Values({1, 2, 3}));
  f.Stats->BeginUpdate();
  f.Stats->BeginUpdate();
  f.Stats->RefreshStats();
  EXPECT_EQ(f.Stats->Mean(), 0);  // recomputation suspended
  const std::vector<std::string> lines = Lines(*f.Stats->DescStats());
  EXPECT_FALSE(f.Stats->Updating());
  EXPECT_EQ(lines[6], Tab(rsDSMean(), "2.0000"));
}

TEST(DescStats, DecimalPlacesZeroPrintsNoDecimalsAndLeavesTheCount) {
  Fixture f(TStatsData::Values({1, 2, 3, 4}));
  f.Stats->SetDecimalPlaces(0);
  f.Stats->RefreshStats();
  const std::vector<std::string> lines = Lines(*f.Stats->DescStats());
  EXPECT_EQ(lines[0], Tab(rsDSNoOfValues(), "4"));
  EXPECT_EQ(lines[4], Tab(rsDSSum(), "10"));
  EXPECT_EQ(lines[13], Tab(rsDSQtr1(), "2"));
}

TEST(DescStats, WalksOnlyTheRecordsTheFilterShows) {
  Fixture f(TStatsData::Values({1, 100, 2, 100, 3}));
  f.Data.DataSet()->SetOnFilterRecord([](vcl::TDataSet* DS, bool& Accept) { Accept = DS->FieldByName("X")->AsFloat() < 50; });
  f.Data.DataSet()->SetFiltered(true);
  f.Stats->RefreshStats();
  EXPECT_EQ(f.Stats->Values(), (TQORFloatVector{1, 2, 3}));
}

TEST(DescStats, AFailingWalkKeepsThePreviousValueSet) {
  Fixture f(TStatsData::Values({1, 2, 3}));
  f.Stats->RefreshStats();
  f.Stats->SetDataField("Name");  // "row1" is not a number
  try {
    f.Stats->RefreshStats();
    FAIL() << "no exception";
  } catch (const vcl::Exception& e) {
    EXPECT_NE(e.Message().find("record 1, field 'Name'"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(f.Stats->Values(), (TQORFloatVector{1, 2, 3}));
  EXPECT_DOUBLE_EQ(static_cast<double>(f.Stats->Mean()), 2);
}

TEST(DescStats, NamesWhatIsMissingWhenItCannotRead) {
  TQORDBDescStats stats(nullptr);
  stats.SetName("Stats1");
  try {
    stats.RefreshStats();
    FAIL() << "no exception";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Stats1"), std::string::npos) << e.Message();
  }
  Fixture f(TStatsData::Values({1}));
  f.Data.DataSet()->Close();
  try {
    f.Stats->RefreshStats();
    FAIL() << "no exception";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("not open"), std::string::npos) << e.Message();
  }
  f.Data.DataSet()->Open();
  try {
    f.Stats->SetDataField("Nope");  // the open dataset's link reports it at once
    f.Stats->RefreshStats();
    FAIL() << "no exception";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Nope"), std::string::npos) << e.Message();
  }
}

TEST(DescStats, RefusesAValueThatIsNotAFiniteNumber) {
  Fixture f(TStatsData::Values({1, std::numeric_limits<double>::infinity(), 3}));
  try {
    f.Stats->RefreshStats();
    FAIL() << "no exception";
  } catch (const vcl::EMathError& e) {
    EXPECT_NE(e.Message().find("record 2"), std::string::npos) << e.Message();
  }
}

TEST(DescStats, PublishesItsPropertiesWithTheirDefaults) {
  TQORDBDescStats stats(nullptr);
  struct Prop {
    const char* Name;
    bool Stored;
  };
  for (const Prop& p : {Prop{"DataField", false}, Prop{"DecimalPlaces", false}, Prop{"Population", false},
                        Prop{"NullAsZero", false}, Prop{"Version", false}, Prop{"DataSource", false}}) {
    const vcl::TPropInfo* info = vcl::GetPropInfo(&stats, p.Name);
    ASSERT_NE(info, nullptr) << p.Name;
    EXPECT_EQ(vcl::IsStoredProp(&stats, *info), p.Stored) << p.Name;
  }
  EXPECT_EQ(stats.DecimalPlaces(), 4);
  EXPECT_FALSE(stats.Population());
  EXPECT_TRUE(stats.NullAsZero());
  EXPECT_EQ(std::get<String>(vcl::GetPropValue(&stats, "Version")), "2.3.2");
  stats.SetNullAsZero(false);
  EXPECT_TRUE(vcl::IsStoredProp(&stats, *vcl::GetPropInfo(&stats, "NullAsZero")));
}

TEST(DescStats, ForgetsADataSourceThatGoesAway) {
  TStatsData data(TStatsData::Values({1}));
  auto* stats = new TQORDBDescStats(data.Owner());
  stats->SetDataSource(data.Source());
  data.Source()->Free();
  EXPECT_EQ(stats->DataSource(), nullptr);
}

} // namespace

namespace {

// A million and one values, enough for the sorted copy to be made beside the sums: (i·7919) mod
// 1000 takes every value 0..999 a thousand times, and the last record adds one more 0.
TEST(DescStats, ALargeSetGetsTheSameOrderStatisticsAsTheDefinitionsGive) {
  std::string csv = "X\n";
  csv.reserve(5000000);
  for (int64_t i = 0; i <= 1000000; ++i) csv += std::to_string((i * 7919) % 1000) + "\n";
  vcl::TComponent owner(nullptr);
  auto* ds = new vcl::TMemDataSet(&owner);
  ds->FieldDefs()->Add("X", vcl::ftFloat);
  ds->LoadFromCSVText(csv);
  ds->Open();
  auto* source = new vcl::TDataSource(&owner);
  source->SetDataSet(ds);
  auto* stats = new TQORDBDescStats(&owner);
  stats->SetDataSource(source);
  stats->SetDataField("X");
  stats->RefreshStats();
  EXPECT_EQ(stats->NoOfValues(), 1000001);
  EXPECT_TRUE(stats->ModeFound());
  EXPECT_EQ(stats->Mode(), 0);
  EXPECT_EQ(stats->Median(), 499);
  EXPECT_EQ(stats->Q1(), 249);
  EXPECT_EQ(stats->Q3(), 749);
  EXPECT_EQ(stats->Min(), 0);
  EXPECT_EQ(stats->Max(), 999);
  EXPECT_NEAR(static_cast<double>(stats->Mean()), 499500000.0 / 1000001, 1e-12);
}

} // namespace
