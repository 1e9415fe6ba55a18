// TQORDBHypMean and TQORDBHypVar: the tests' numbers against 40-digit references, the reports
// line by line, and the undefined cases that must give 0 instead of NaN.
//
// The reference rows come from tests/reference/stats_hypothesis.py (mpmath at 40 digits, sample
// moments from the doubles' exact rational values).
#include "StatsData.h"

#include "base/QORResStrings.h"
#include "dbstats/DbHypAnal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace qor;
using qortest::TStatsData;

namespace {

std::vector<std::string> Lines(const vcl::TStrings& L) {
  std::vector<std::string> out;
  for (int i = 0; i < L.Count(); ++i) out.push_back(L.Strings(i));
  return out;
}

std::string Tab(const String& Label, const std::string& Value) { return Label + "\t" + Value; }

std::vector<double> OneToN(int N) {
  std::vector<double> v;
  for (int i = 1; i <= N; ++i) v.push_back(i);
  return v;
}

std::vector<double> Spread30() {
  std::vector<double> v;
  for (int i = 0; i < 30; ++i) v.push_back(100.0 + ((i * 37) % 23) / 4.0);
  return v;
}

std::vector<double> DataOf(const std::string& Case) {
  if (Case.rfind("OneToFive", 0) == 0) return OneToN(5);
  if (Case.rfind("ThirtyValues", 0) == 0) return Spread30();
  return OneToN(20);
}

// 1e-12 relative for magnitudes from 1e-6 on, 1e-18 absolute below.
::testing::AssertionResult Close(const char* What, long double Got, long double Want) {
  const long double err = std::fabs(Got - Want);
  const long double mag = std::fabs(Want);
  const bool ok = mag >= 1e-6L ? err <= 1e-12L * mag : err <= 1e-18L;
  if (ok) return ::testing::AssertionSuccess();
  char buf[200];
  std::snprintf(buf, sizeof buf, "%s: got %.21Lg, want %.21Lg", What, Got, Want);
  return ::testing::AssertionFailure() << buf;
}

struct TCase {
  const char* Name;
  long double MeanPop, Confidence;
  TQORAltHypType Alt;
  long double Mean, StdDev, Stat, P, Critical, Low, High;
  bool Rejected;
};

const TCase kTCases[] = {
    {"OneToFiveAgainstTen_less", 10, 95, altLessThan, 3.0L, 1.58113883008418966599944677221635926686L, -9.899494936611665341611821069467886549988L, 2.922053076514034464087790584996998325863e-4L, -2.131846786326650318346866666717486250429L, 1.036756838522442302344393865188599993358L, 4.963243161477557697655606134811400006642L, true},
    {"OneToFiveAgainstTen_greater", 10, 95, altGreaterThan, 3.0L, 1.58113883008418966599944677221635926686L, -9.899494936611665341611821069467886549988L, 9.997077946923485965535912209415003001674e-1L, 2.131846786326650318346866666717486250429L, 1.036756838522442302344393865188599993358L, 4.963243161477557697655606134811400006642L, false},
    {"OneToFiveAgainstTen_notequal", 10, 95, altNotEqual, 3.0L, 1.58113883008418966599944677221635926686L, -9.899494936611665341611821069467886549988L, 5.844106153028068928175581169993996651725e-4L, 2.776445105197794357803104846748627563933L, 1.036756838522442302344393865188599993358L, 4.963243161477557697655606134811400006642L, true},
    {"ThirtyValuesAgainst102_less", 102, 99, altLessThan, 1.026416666666666666666666666666666666667e+2L, 1.7078461598595836163492303178539039814L, 2.057886219455373448614891931172745532021L, 9.75655610275923908092700085454258166001e-1L, -2.462021360150412353587879105651197662827L, 1.017822017758801427217124100581524643393e+2L, 1.03501131557453190611620923275180868994e+2L, false},
    {"ThirtyValuesAgainst102_greater", 102, 99, altGreaterThan, 1.026416666666666666666666666666666666667e+2L, 1.7078461598595836163492303178539039814L, 2.057886219455373448614891931172745532021L, 2.434438972407609190729991454574183399902e-2L, 2.462021360150412353587879105651197662827L, 1.017822017758801427217124100581524643393e+2L, 1.03501131557453190611620923275180868994e+2L, false},
    {"ThirtyValuesAgainst102_notequal", 102, 99, altNotEqual, 1.026416666666666666666666666666666666667e+2L, 1.7078461598595836163492303178539039814L, 2.057886219455373448614891931172745532021L, 4.868877944815218381459982909148366799803e-2L, 2.756385903670605488595989808732990555496L, 1.017822017758801427217124100581524643393e+2L, 1.03501131557453190611620923275180868994e+2L, false},
    {"TinyPValue_less", -50, 95, altLessThan, 1.05e+1L, 5.916079783099616042567328291561617048415L, 4.573370123411649449295650088433578735871e+1L, 9.999999999999999999966583868051824291263e-1L, -1.729132811521369520224748759531389530507L, 7.731189431979744719648346016677219233531L, 1.326881056802025528035165398332278076647e+1L, false},
    {"TinyPValue_greater", -50, 95, altGreaterThan, 1.05e+1L, 5.916079783099616042567328291561617048415L, 4.573370123411649449295650088433578735871e+1L, 3.341613194817570873731153796594488985461e-21L, 1.729132811521369520224748759531389530507L, 7.731189431979744719648346016677219233531L, 1.326881056802025528035165398332278076647e+1L, true},
    {"TinyPValue_notequal", -50, 95, altNotEqual, 1.05e+1L, 5.916079783099616042567328291561617048415L, 4.573370123411649449295650088433578735871e+1L, 6.683226389635141747473255229291073948438e-21L, 2.093024054408309769177315282189993480411L, 7.731189431979744719648346016677219233531L, 1.326881056802025528035165398332278076647e+1L, true},};

class TTestReference : public testing::TestWithParam<TCase> {};

TEST_P(TTestReference, MatchesFortyDigitReferences) {
  const TCase& c = GetParam();
  TStatsData data(TStatsData::Values(DataOf(c.Name)));
  auto* h = new TQORDBHypMean(data.Owner());
  h->SetDataSource(data.Source());
  h->SetDataField("X");
  h->SetMeanPop(c.MeanPop);
  h->SetConfidence(c.Confidence);
  h->SetAltHypType(c.Alt);
  h->RefreshStats();
  EXPECT_TRUE(Close("Mean", h->Mean(), c.Mean));
  EXPECT_TRUE(Close("StdDev", h->StdDev(), c.StdDev));
  EXPECT_TRUE(Close("TestStat", h->TestStat(), c.Stat));
  EXPECT_TRUE(Close("PValue", h->PValue(), c.P));
  EXPECT_TRUE(Close("Critical", h->Critical(), c.Critical));
  EXPECT_TRUE(Close("CILow", h->CILow(), c.Low));
  EXPECT_TRUE(Close("CIHigh", h->CIHigh(), c.High));
  EXPECT_EQ(h->Rejected(), c.Rejected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TTestReference, testing::ValuesIn(kTCases),
                         [](const testing::TestParamInfo<TCase>& I) { return std::string(I.param.Name); });

struct ChiCase {
  const char* Name;
  long double VarPop, Confidence;
  TQORAltHypType Alt;
  long double Variance, Stat, P, Critical, Critical2, Low, High;
  bool Rejected;
};

const ChiCase kChiCases[] = {
    {"OneToFiveAgainst2_5_less", 2.5, 95, altLessThan, 2.5L, 4.0L, 5.939941502901619243180015150825467897771e-1L, 7.107230213973241044476520655706649461429e-1L, 0.0L, 8.974012960218243942592247552991901281288e-1L, 2.064330495535669209328220083062009932837e+1L, false},
    {"OneToFiveAgainst2_5_greater", 2.5, 95, altGreaterThan, 2.5L, 4.0L, 4.060058497098380756819984849174532102229e-1L, 9.487729036781156751700547571666639110069L, 0.0L, 8.974012960218243942592247552991901281288e-1L, 2.064330495535669209328220083062009932837e+1L, false},
    {"OneToFiveAgainst2_5_notequal", 2.5, 95, altNotEqual, 2.5L, 4.0L, 8.120116994196761513639969698349064204458e-1L, 1.114328678187779719445456551348144824767e+1L, 4.844185570879298058040805130058524186442e-1L, 8.974012960218243942592247552991901281288e-1L, 2.064330495535669209328220083062009932837e+1L, false},
    {"ThirtyValuesAgainst3_less", 3, 90, altLessThan, 2.916738505747126436781609195402298850575L, 2.819513888888888888888888888888888888889e+1L, 4.925017112056467281378270887624634419423e-1L, 1.976774355947483712905882852158288813963e+1L, 0.0L, 1.987580906977461110225307759961503412289L, 4.776579374595631128670270910863342466503L, false},
    {"ThirtyValuesAgainst3_greater", 3, 90, altGreaterThan, 2.916738505747126436781609195402298850575L, 2.819513888888888888888888888888888888889e+1L, 5.074982887943532718621729112375365580577e-1L, 3.9087469770693954150766139134767490732e+1L, 0.0L, 1.987580906977461110225307759961503412289L, 4.776579374595631128670270910863342466503L, false},
    {"ThirtyValuesAgainst3_notequal", 3, 90, altNotEqual, 2.916738505747126436781609195402298850575L, 2.819513888888888888888888888888888888889e+1L, 9.850034224112934562756541775249268838845e-1L, 4.255696780429268506409170589622285366589e+1L, 1.770836618282458222796914916227019774499e+1L, 1.987580906977461110225307759961503412289L, 4.776579374595631128670270910863342466503L, false},
    {"ThirtyValuesAgainst40_less", 40, 95, altLessThan, 2.916738505747126436781609195402298850575L, 2.114635416666666666666666666666666666667L, 2.497481254091479448467566941744295382072e-12L, 1.770836618282458222796914916227019774499e+1L, 0.0L, 1.849982239053845299800588879518290079228L, 5.271081121367378900427229009779690540889L, true},
    {"ThirtyValuesAgainst40_greater", 40, 95, altGreaterThan, 2.916738505747126436781609195402298850575L, 2.114635416666666666666666666666666666667L, 9.999999999975025187459085205515324330583e-1L, 4.255696780429268506409170589622285366589e+1L, 0.0L, 1.849982239053845299800588879518290079228L, 5.271081121367378900427229009779690540889L, false},
    {"ThirtyValuesAgainst40_notequal", 40, 95, altNotEqual, 2.916738505747126436781609195402298850575L, 2.114635416666666666666666666666666666667L, 4.994962508182958896935133883488590764143e-12L, 4.57222858041745429319079421677251188475e+1L, 1.604707169536488548990149479934104289947e+1L, 1.849982239053845299800588879518290079228L, 5.271081121367378900427229009779690540889L, true},};

class ChiSquareReference : public testing::TestWithParam<ChiCase> {};

TEST_P(ChiSquareReference, MatchesFortyDigitReferences) {
  const ChiCase& c = GetParam();
  TStatsData data(TStatsData::Values(DataOf(c.Name)));
  auto* h = new TQORDBHypVar(data.Owner());
  h->SetDataSource(data.Source());
  h->SetDataField("X");
  h->SetVarPop(c.VarPop);
  h->SetConfidence(c.Confidence);
  h->SetAltHypType(c.Alt);
  h->RefreshStats();
  EXPECT_TRUE(Close("Variance", h->Variance(), c.Variance));
  EXPECT_TRUE(Close("TestStat", h->TestStat(), c.Stat));
  EXPECT_TRUE(Close("PValue", h->PValue(), c.P));
  EXPECT_TRUE(Close("Critical", h->Critical(), c.Critical));
  EXPECT_TRUE(Close("Critical2", h->Critical2(), c.Critical2));
  EXPECT_TRUE(Close("CILow", h->CILow(), c.Low));
  EXPECT_TRUE(Close("CIHigh", h->CIHigh(), c.High));
  EXPECT_EQ(h->Rejected(), c.Rejected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChiSquareReference, testing::ValuesIn(kChiCases),
                         [](const testing::TestParamInfo<ChiCase>& I) { return std::string(I.param.Name); });

// ---- behaviour ----------------------------------------------------------------------------------

template <typename H> struct Fixture {
  explicit Fixture(const std::vector<double>& Xs) : Data(TStatsData::Values(Xs)) {
    Test = new H(Data.Owner());
    Test->SetDataSource(Data.Source());
    Test->SetDataField("X");
  }
  TStatsData Data;
  H* Test;
};

TEST(HypMean, AMeanEqualToTheHypothesisGivesStatisticZeroAndPValueOne) {
  Fixture<TQORDBHypMean> f(OneToN(5));
  f.Test->SetMeanPop(3);
  f.Test->RefreshStats();
  EXPECT_EQ(f.Test->Mean(), 3);
  EXPECT_EQ(f.Test->TestStat(), 0);
  EXPECT_EQ(f.Test->PValue(), 1);
  EXPECT_FALSE(f.Test->Rejected());
  EXPECT_NEAR(static_cast<double>(f.Test->CILow() + f.Test->CIHigh()), 6.0, 1e-15);
}

TEST(HypMean, ReportsThirteenLinesAsLaidOut) {
  Fixture<TQORDBHypMean> f(OneToN(5));
  f.Test->SetMeanPop(10);
  f.Test->RefreshStats();
  const std::vector<std::string> expected = {
      Tab(rsDSNoOfValues(), "5"),
      Tab(rsDSMean(), "3.0000"),
      Tab(rsDSStdDev(), "1.5811"),
      Tab(rsDSConfidence(), "95.0000%"),
      Tab(rsDSSignificance(), "5.0000%"),
      Tab(rsDSConfidenceIntervalM(), "[1.0368, 4.9632]"),
      Tab(rsNullHypothesis(), "X = 10.0000"),
      Tab(rsAlternateHypothesis(), "X <> 10.0000"),
      Tab(rsTestStatistic(), "-9.8995"),
      Tab(rsPValue(), "0.0006"),
      Tab(rsRejectionRegion(), "abs (t) > 2.7764"),
      rsRejected(),
      rsRejectReason(),
  };
  EXPECT_EQ(Lines(*f.Test->AnalysisDetails()), expected);
}

TEST(HypMean, ChangingTheAlternativeChangesOnlyTheOperatorTexts) {
  Fixture<TQORDBHypMean> f(OneToN(5));
  f.Test->SetMeanPop(10);
  f.Test->RefreshStats();
  const std::vector<std::string> before = Lines(*f.Test->AnalysisDetails());
  f.Test->SetAltHypType(altGreaterThan);
  const std::vector<std::string> after = Lines(*f.Test->AnalysisDetails());
  EXPECT_EQ(after[7], Tab(rsAlternateHypothesis(), "X > 10.0000"));
  EXPECT_EQ(after[10], Tab(rsRejectionRegion(), "t > 2.7764"));  // the old critical value
  EXPECT_EQ(after[9], before[9]);                                // the old p-value
  f.Test->UpdateStats();
  EXPECT_GT(f.Test->PValue(), 0.99);
  EXPECT_FALSE(f.Test->Rejected());
}

TEST(HypVar, ReportsTwelveLinesWithTheTwoSidedRegionLiterally) {
  Fixture<TQORDBHypVar> f(OneToN(5));
  f.Test->SetVarPop(2.5);
  f.Test->RefreshStats();
  const std::vector<std::string> expected = {
      Tab(rsDSNoOfValues(), "5"),
      Tab(rsDSVariance(), "2.5000"),
      Tab(rsDSConfidence(), "95.0000%"),
      Tab(rsDSSignificance(), "5.0000%"),
      Tab(rsDSConfidenceIntervalV(), "[0.8974, 20.6433]"),
      Tab(rsNullHypothesis(), "S^2 = 2.5000"),
      Tab(rsAlternateHypothesis(), "S^2 <> 2.5000"),
      Tab(rsTestStatistic(), "4.0000"),
      Tab(rsPValue(), "0.8120"),
      Tab(rsRejectionRegion(), "Chi^2 > 11.1433 and Chi^2 < 0.4844"),
      rsNotRejected(),
      rsNotRejectReason(),
  };
  EXPECT_EQ(Lines(*f.Test->AnalysisDetails()), expected);
}

TEST(HypVar, AStatisticEqualToDegreesOfFreedomIsRejectedForNoAlternative) {
  Fixture<TQORDBHypVar> f(OneToN(5));
  f.Test->SetVarPop(2.5);
  for (TQORAltHypType alt : {altLessThan, altGreaterThan, altNotEqual}) {
    f.Test->SetAltHypType(alt);
    f.Test->RefreshStats();
    EXPECT_EQ(f.Test->TestStat(), 4);
    EXPECT_FALSE(f.Test->Rejected()) << int(alt);
  }
}

template <typename H> void ExpectTwoLinesForOneValue() {
  Fixture<H> f({42});
  f.Test->RefreshStats();
  EXPECT_EQ(Lines(*f.Test->AnalysisDetails()), (std::vector<std::string>{Tab(rsDSNoOfValues(), "1"), rsDSNEStdDev()}));
  EXPECT_FALSE(f.Test->Rejected());
  EXPECT_EQ(f.Test->TestStat(), 0);
}

TEST(HypTests, OneValueGivesTwoLinesAndNoVerdict) {
  ExpectTwoLinesForOneValue<TQORDBHypMean>();
  ExpectTwoLinesForOneValue<TQORDBHypVar>();
}

TEST(HypTests, NoValuesGiveTheEmptyLine) {
  TQORDBHypMean m(nullptr);
  TQORDBHypVar v(nullptr);
  EXPECT_EQ(Lines(*m.AnalysisDetails()), std::vector<std::string>{rsVectorIsEmpty()});
  EXPECT_EQ(Lines(*v.AnalysisDetails()), std::vector<std::string>{rsVectorIsEmpty()});
  EXPECT_EQ(m.Confidence(), 95);
  EXPECT_EQ(v.VarPop(), 1);
  EXPECT_EQ(m.AltHypType(), altNotEqual);
}

// Undefined quantities are 0 with no verdict; the others stay as computed.
struct UndefinedCase {
  const char* Name;
  std::vector<double> Values;
  std::function<void(TQORDBHypMean&)> SetMean;
  std::function<void(TQORDBHypVar&)> SetVar;
  bool StatDefined, ConfidenceDefined;
};

class UndefinedResults : public testing::TestWithParam<UndefinedCase> {};

void ExpectClean(const vcl::TStrings& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) {
    const std::string line = Lines.Strings(i);
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  }
}

TEST_P(UndefinedResults, AreZeroWithoutAVerdictAndNeverNaN) {
  const UndefinedCase& c = GetParam();
  if (c.SetMean) {
    Fixture<TQORDBHypMean> f(c.Values);
    c.SetMean(*f.Test);
    f.Test->RefreshStats();
    ExpectClean(*f.Test->AnalysisDetails());
    EXPECT_FALSE(f.Test->Rejected());
    if (!c.StatDefined) {
      EXPECT_EQ(f.Test->TestStat(), 0);
    }
    if (!c.StatDefined) {
      EXPECT_EQ(f.Test->PValue(), 0);
    }
    if (!c.ConfidenceDefined) {
      EXPECT_EQ(f.Test->Critical(), 0);
    }
    if (!c.ConfidenceDefined) {
      EXPECT_EQ(f.Test->CIHigh(), 0);
    }
    if (c.ConfidenceDefined) {
      EXPECT_NE(f.Test->Critical(), 0);
    }
    EXPECT_NE(f.Test->Mean(), 0);
  }
  if (c.SetVar) {
    Fixture<TQORDBHypVar> f(c.Values);
    c.SetVar(*f.Test);
    f.Test->RefreshStats();
    ExpectClean(*f.Test->AnalysisDetails());
    EXPECT_FALSE(f.Test->Rejected());
    if (!c.StatDefined) {
      EXPECT_EQ(f.Test->TestStat(), 0);
    }
    if (!c.ConfidenceDefined) {
      EXPECT_EQ(f.Test->Critical(), 0);
    }
    if (!c.ConfidenceDefined) {
      EXPECT_EQ(f.Test->CIHigh(), 0);
    }
    if (c.ConfidenceDefined) {
      EXPECT_NE(f.Test->Critical(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndefinedResults,
    testing::Values(
        UndefinedCase{"ZeroStdDevMean", {4, 4, 4}, [](TQORDBHypMean& h) { h.SetMeanPop(3); }, nullptr, false, true},
        UndefinedCase{"ZeroVarPop", {1, 2, 3}, nullptr, [](TQORDBHypVar& h) { h.SetVarPop(0); }, false, true},
        UndefinedCase{"ConfidenceZeroMean", {1, 2, 3}, [](TQORDBHypMean& h) { h.SetConfidence(0); },
                      [](TQORDBHypVar& h) { h.SetConfidence(0); }, true, false},
        UndefinedCase{"ConfidenceHundred", {1, 2, 3}, [](TQORDBHypMean& h) { h.SetConfidence(100); },
                      [](TQORDBHypVar& h) { h.SetConfidence(100); }, true, false},
        UndefinedCase{"ConfidenceAboveHundred", {1, 2, 3}, [](TQORDBHypMean& h) { h.SetConfidence(150); },
                      [](TQORDBHypVar& h) { h.SetConfidence(150); }, true, false}),
    [](const testing::TestParamInfo<UndefinedCase>& I) { return std::string(I.param.Name); });

TEST(HypVar, AZeroSampleVarianceStillTests) {
  Fixture<TQORDBHypVar> f({5, 5, 5, 5});
  f.Test->SetAltHypType(altGreaterThan);
  f.Test->RefreshStats();
  EXPECT_EQ(f.Test->TestStat(), 0);
  EXPECT_EQ(f.Test->PValue(), 1);
  f.Test->SetAltHypType(altLessThan);
  f.Test->UpdateStats();
  EXPECT_EQ(f.Test->PValue(), 0);
  EXPECT_TRUE(f.Test->Rejected());  // 0 lies below the lower critical value
}

TEST(HypTests, ANullFieldEntersAsZero) {
  TStatsData data({1.0, std::nullopt, 5.0});
  TQORDBHypMean h(nullptr);
  h.SetDataSource(data.Source());
  h.SetDataField("X");
  h.RefreshStats();
  EXPECT_EQ(h.Values(), (TQORFloatVector{1, 0, 5}));
  h.SetDataSource(nullptr);
}

} // namespace

namespace {

TEST(HypTests, PublishTheirPropertiesWithDefaultsOnlyWhereDeclared) {
  TQORDBHypMean m(nullptr);
  TQORDBHypVar v(nullptr);
  struct Prop {
    vcl::TComponent* Component;
    const char* Name;
    bool Stored;
  };
  // MeanPop, VarPop and Confidence have initial values but no declared default: always written.
  for (const Prop& p : {Prop{&m, "MeanPop", true}, Prop{&m, "Confidence", true}, Prop{&m, "AltHypType", false},
                        Prop{&m, "DecimalPlaces", false}, Prop{&m, "DataField", false}, Prop{&m, "Version", false},
                        Prop{&v, "VarPop", true}, Prop{&v, "Confidence", true}, Prop{&v, "AltHypType", false}}) {
    const vcl::TPropInfo* info = vcl::GetPropInfo(p.Component, p.Name);
    ASSERT_NE(info, nullptr) << p.Name;
    EXPECT_EQ(vcl::IsStoredProp(p.Component, *info), p.Stored) << p.Name;
  }
  EXPECT_EQ(vcl::GetPropInfo(&m, "VarPop"), nullptr);
  EXPECT_EQ(vcl::GetPropInfo(&v, "MeanPop"), nullptr);
  m.SetAltHypType(altLessThan);
  EXPECT_TRUE(vcl::IsStoredProp(&m, *vcl::GetPropInfo(&m, "AltHypType")));
  EXPECT_EQ(std::get<int64_t>(vcl::GetPropValue(&m, "AltHypType")), 0);
}

} // namespace

// ---- the verdict at exactly the critical value -------------------------------------------------

namespace {

/// Rejection is strict: a statistic exactly at the critical value keeps the null hypothesis, one
/// step beyond it rejects. {-3, 1, 1, 1} has mean 0 and standard error 1, so t = -MeanPop with
/// no rounding; the order of the values puts the first one where the difference stays exact.
TEST(HypMean, AStatisticExactlyAtTheCriticalValueIsNotRejected) {
  struct Case {
    const char* Name;
    std::vector<double> Xs;
    TQORAltHypType Alt;
    double Side;   // the sign of the critical value the statistic sits on
  };
  const std::vector<Case> cases = {
      {"greater than", {-3, 1, 1, 1}, altGreaterThan, 1},
      {"less than", {1, 1, 1, -3}, altLessThan, -1},
      {"not equal, upper side", {-3, 1, 1, 1}, altNotEqual, 1},
      {"not equal, lower side", {1, 1, 1, -3}, altNotEqual, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixture<TQORDBHypMean> f(c.Xs);
    f.Test->SetAltHypType(c.Alt);
    f.Test->RefreshStats();
    const long double critical = std::fabs(f.Test->Critical()) * c.Side;
    f.Test->SetMeanPop(-critical);
    f.Test->UpdateStats();
    ASSERT_EQ(f.Test->TestStat(), critical);
    EXPECT_FALSE(f.Test->Rejected());
    f.Test->SetMeanPop(std::nextafter(-critical, -critical - c.Side));
    f.Test->UpdateStats();
    EXPECT_GT(std::fabs(f.Test->TestStat()), std::fabs(critical));
    EXPECT_TRUE(f.Test->Rejected());
  }
}

/// The variance test on {-3k, k, k, k}: statistic 12k² / VarPop. A division lands exactly on a
/// given value only for some numerators, so a k and a VarPop are looked for that put the
/// statistic exactly on each critical value.
TEST(HypVar, AStatisticExactlyAtACriticalValueIsNotRejected) {
  struct Case {
    const char* Name;
    TQORAltHypType Alt;
    bool Lower;   // the critical value of the lower tail (Critical2 when two-sided)
  };
  const std::vector<Case> cases = {
      {"greater than", altGreaterThan, false},
      {"less than", altLessThan, true},
      {"not equal, upper side", altNotEqual, false},
      {"not equal, lower side", altNotEqual, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    bool found = false;
    for (int k = 1; k <= 64 && !found; ++k) {
      const double v = k;
      Fixture<TQORDBHypVar> f({-3 * v, v, v, v});
      f.Test->SetAltHypType(c.Alt);
      f.Test->RefreshStats();
      const long double critical = c.Alt == altNotEqual && c.Lower ? f.Test->Critical2() : f.Test->Critical();
      long double varPop = 12 * v * v / critical;
      for (int step = 0; step < 8; ++step) {
        f.Test->SetVarPop(varPop);
        f.Test->UpdateStats();
        if (f.Test->TestStat() == critical) {
          found = true;
          break;
        }
        varPop = std::nextafter(varPop, f.Test->TestStat() > critical ? varPop * 2 : 0.0L);
      }
      if (!found) continue;
      EXPECT_FALSE(f.Test->Rejected()) << "k = " << k;
      // One step further out: a smaller VarPop makes the statistic larger.
      f.Test->SetVarPop(c.Lower ? varPop * (1 + 1e-12L) : varPop * (1 - 1e-12L));
      f.Test->UpdateStats();
      EXPECT_TRUE(f.Test->Rejected()) << "k = " << k;
    }
    EXPECT_TRUE(found) << "no data set puts the statistic on the critical value";
  }
}

} // namespace
