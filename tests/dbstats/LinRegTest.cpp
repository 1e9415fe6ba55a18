// TQORDbLinReg: the fit, its undefined cases, and the ten-line report.
#include "StatsData.h"

#include "base/QORResStrings.h"
#include "dbstats/TQORDbLinReg.h"

#include <gtest/gtest.h>

#include <cmath>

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
  Fixture(const std::vector<Cell>& Xs, const std::vector<Cell>& Ys) : Data(Xs, Ys) {
    Reg = new TQORDbLinReg(Data.Owner());
    Reg->SetDataSource(Data.Source());
    Reg->SetXDataField("X");
    Reg->SetYDataField("Y");
  }
  TStatsData Data;
  TQORDbLinReg* Reg;
};

struct FitCase {
  const char* Name;
  std::vector<double> X, Y;
  double Slope, Intercept, SSE, CoeffCor, CoeffDet, Covar, StdDevX, StdDevY;
};

class LinRegFit : public testing::TestWithParam<FitCase> {};

TEST_P(LinRegFit, GivesTheLeastSquaresLineAndItsCoefficients) {
  const FitCase& c = GetParam();
  Fixture f(TStatsData::Values(c.X), TStatsData::Values(c.Y));
  f.Reg->RefreshStats();
  const double tol = 1e-15;
  EXPECT_NEAR(static_cast<double>(f.Reg->Slope()), c.Slope, tol);
  EXPECT_NEAR(static_cast<double>(f.Reg->Intercept()), c.Intercept, 1e-14);
  EXPECT_NEAR(static_cast<double>(f.Reg->SSE()), c.SSE, 1e-14);
  EXPECT_NEAR(static_cast<double>(f.Reg->CoeffCor()), c.CoeffCor, tol);
  EXPECT_NEAR(static_cast<double>(f.Reg->CoeffDet()), c.CoeffDet, tol);
  EXPECT_NEAR(static_cast<double>(f.Reg->Covar()), c.Covar, tol);
  EXPECT_NEAR(static_cast<double>(f.Reg->StdDevX()), c.StdDevX, tol);
  EXPECT_NEAR(static_cast<double>(f.Reg->StdDevY()), c.StdDevY, tol);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinRegFit,
    testing::Values(FitCase{"ExactRisingLine", {1, 2, 3}, {2, 4, 6}, 2, 0, 0, 1, 1, 2, 1, 2},
                    FitCase{"ExactFallingLine", {1, 2, 3}, {3, 1, -1}, -2, 5, 0, -1, 1, -2, 1, 2},
                    // y = 1 + x with residuals +1, -1, -1, +1 around it: slope 1, intercept 1, SSE 4.
                    FitCase{"Scattered", {0, 1, 2, 3}, {2, 1, 2, 5}, 1, 1, 4, std::sqrt(5.0) / 3, 5.0 / 9, 5.0 / 3,
                            std::sqrt(5.0 / 3), std::sqrt(3.0)},
                    // All X equal: no line; all Y equal: a flat line without correlation.
                    FitCase{"AllXEqual", {2, 2, 2}, {1, 2, 3}, 0, 0, 0, 0, 0, 0, 0, 1},
                    FitCase{"AllYEqual", {1, 2, 3}, {4, 4, 4}, 0, 4, 0, 0, 0, 0, 1, 0}),
    [](const testing::TestParamInfo<FitCase>& I) { return std::string(I.param.Name); });

TEST(LinReg, ReportsTenLinesWithTheLineWrittenOut) {
  Fixture f(TStatsData::Values({1, 2, 3}), TStatsData::Values({3, 1, -1}));
  f.Reg->RefreshStats();
  const std::vector<std::string> expected = {
      Tab(rsDSNoOfValues(), "3"),          Tab(rsDSMeanX(), "2.0000"), Tab(rsDSStdDevX(), "1.0000"),
      Tab(rsDSMeanY(), "1.0000"),          Tab(rsDSStdDevY(), "2.0000"), Tab(rsDSCovar(), "-2.0000"),
      Tab(rsDSRegressionLine(), "Y = 5.0000 + -2.0000 * X"),
      Tab(rsDSSSE(), "0.0000"),            Tab(rsDSCoeffDet(), "1.0000"), Tab(rsDSCoeffCor(), "-1.0000"),
  };
  EXPECT_EQ(Lines(*f.Reg->AnalysisDetails()), expected);
}

TEST(LinReg, OneRecordGivesTenLinesOfZeros) {
  Fixture f(TStatsData::Values({5}), TStatsData::Values({7}));
  f.Reg->RefreshStats();
  const std::vector<std::string> lines = Lines(*f.Reg->AnalysisDetails());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], Tab(rsDSNoOfValues(), "1"));
  EXPECT_EQ(lines[1], Tab(rsDSMeanX(), "0.0000"));
  EXPECT_EQ(lines[6], Tab(rsDSRegressionLine(), "Y = 0.0000 + 0.0000 * X"));
}

TEST(LinReg, NoValuesGiveTheEmptyLine) {
  TQORDbLinReg reg(nullptr);
  EXPECT_EQ(Lines(*reg.AnalysisDetails()), std::vector<std::string>{rsVectorIsEmpty()});
  EXPECT_EQ(reg.DecimalPlaces(), 4);
}

TEST(LinReg, ANullFieldEntersTheFitAsZero) {
  Fixture f({1.0, std::nullopt, 3.0}, {2.0, 4.0, std::nullopt});
  f.Reg->RefreshStats();
  EXPECT_EQ(f.Reg->XValues(), (TQORFloatVector{1, 0, 3}));
  EXPECT_EQ(f.Reg->YValues(), (TQORFloatVector{2, 4, 0}));
}

TEST(LinReg, AnUnknownFieldRaisesTheDatasetErrorAndKeepsTheValues) {
  Fixture f(TStatsData::Values({1, 2}), TStatsData::Values({3, 4}));
  f.Reg->RefreshStats();
  f.Reg->SetYDataField("Missing");
  EXPECT_THROW(f.Reg->RefreshStats(), vcl::EDatabaseError);
  EXPECT_EQ(f.Reg->YValues(), (TQORFloatVector{3, 4}));
}

TEST(LinReg, NoReportShowsNaNForDegenerateData) {
  Fixture f(TStatsData::Values({2, 2, 2}), TStatsData::Values({5, 5, 5}));
  f.Reg->RefreshStats();
  for (const std::string& line : Lines(*f.Reg->AnalysisDetails())) {
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  }
}

} // namespace

namespace {

TEST(LinReg, StoresBothFieldNamesItselfAndKeepsTheLinkFieldEmpty) {
  TStatsData data(TStatsData::Values({1, 2}), TStatsData::Values({3, 4}));
  TQORDbLinReg reg(nullptr);
  reg.SetDataSource(data.Source());
  reg.SetXDataField("X");
  reg.SetYDataField("Y");
  for (const char* name : {"DataFieldX", "DataFieldY"}) {
    const vcl::TPropInfo* info = vcl::GetPropInfo(&reg, name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(vcl::IsStoredProp(&reg, *info)) << name;
  }
  EXPECT_EQ(std::get<String>(vcl::GetPropValue(&reg, "DataFieldX")), "X");
  EXPECT_EQ(vcl::GetPropInfo(&reg, "DataField"), nullptr);
  reg.SetDataSource(nullptr);
}

} // namespace
