// TQORDBHypMean and TQORDBHypVar: value set, the tests and their reports.
#include "dbstats/DbHypAnal.h"

#include "base/QORConvert.h"
#include "base/QORMath.h"
#include "base/QORResStrings.h"
#include "dbstats/StatsCommon.h"
#include "platform/db/DB.h"

#include <cmath>

namespace qor {

using namespace vcl;
using detail::AddLine;
using detail::Num;

// ---- what both tests share -------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBHypBase, TComponent)
void TQORDBHypBase::DeclareProperties(TPropertyTable<TQORDBHypBase>& P) {
  P.Add("DataSource", &TQORDBHypBase::DataSource, &TQORDBHypBase::SetDataSource);
  P.Add("DataField", &TQORDBHypBase::DataField, &TQORDBHypBase::SetDataField).Default(String());
  P.Add("DecimalPlaces", &TQORDBHypBase::DecimalPlaces, &TQORDBHypBase::SetDecimalPlaces).Default(4);
  P.Add("AltHypType", &TQORDBHypBase::AltHypType, &TQORDBHypBase::SetAltHypType).Default(altNotEqual);
}

TQORDBHypBase::TQORDBHypBase(TComponent* AOwner)
    : TComponent(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
  FDataLink->SetControl(this);
}

TQORDBHypBase::~TQORDBHypBase() = default;

TDataSource* TQORDBHypBase::DataSource() const { return FDataLink->DataSource(); }

void TQORDBHypBase::SetDataSource(TDataSource* Value) { detail::AssignDataSource(*FDataLink, *this, Value); }

String TQORDBHypBase::DataField() const { return FDataLink->FieldName(); }

void TQORDBHypBase::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }

TField* TQORDBHypBase::Field() const { return FDataLink->Field(); }

void TQORDBHypBase::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
}

void TQORDBHypBase::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQORDBHypBase::ConvertItems() { detail::ConvertLinkedField(*FDataLink, *this, true, FValues); }

void TQORDBHypBase::EndUpdate() {
  FUpdating = false;
  UpdateStats();
}

bool TQORDBHypBase::StartUpdate() {
  FTestStat = FPValue = FCritical = FCILow = FCIHigh = 0;
  FRejected = false;
  return FValues.size() >= 2;
}

const char* TQORDBHypBase::AltOperator() const {
  switch (FAltHypType) {
    case altLessThan: return "< ";
    case altGreaterThan: return "> ";
    default: return "<> ";
  }
}

std::unique_ptr<TStringList> TQORDBHypBase::AnalysisDetails() {
  if (FUpdating) EndUpdate();
  auto lines = std::make_unique<TStringList>();
  const size_t n = FValues.size();
  if (n == 0) {
    lines->Add(rsVectorIsEmpty());
    return lines;
  }
  AddLine(*lines, rsDSNoOfValues(), Int2EStr(static_cast<int64_t>(n)));
  if (n == 1) {
    lines->Add(rsDSNEStdDev());
    return lines;
  }
  AddTestLines(*lines);
  if (FRejected) {
    lines->Add(rsRejected());
    lines->Add(rsRejectReason());
  } else {
    lines->Add(rsNotRejected());
    lines->Add(rsNotRejectReason());
  }
  return lines;
}

// ---- the t test on the mean ---------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBHypMean, TQORDBHypBase)
void TQORDBHypMean::DeclareProperties(TPropertyTable<TQORDBHypMean>& P) {
  P.Add("MeanPop", &TQORDBHypMean::MeanPop, &TQORDBHypMean::SetMeanPop);
  P.Add("Confidence", &TQORDBHypMean::Confidence, &TQORDBHypMean::SetConfidence);
  QOR_PUBLISH_VERSION(P);
}

TQORDBHypMean::TQORDBHypMean(TComponent* AOwner) : TQORDBHypBase(AOwner) { UpdateStats(); }

void TQORDBHypMean::UpdateStats() {
  if (FUpdating) return;
  FMean = FStdDev = 0;
  if (!StartUpdate()) return;
  const size_t n = FValues.size();
  const int df = static_cast<int>(n - 1);
  // Mean and variance from deviations about a two-part mean, and the statistic from the mean's
  // difference taken before the mean is rounded: 1e9 + k*1e-3 keeps the digits of t.
  const detail::TCentredSums centred = detail::CentredSums(FValues);
  FMean = centred.Mean();
  FStdDev = std::sqrt(centred.S2 / static_cast<long double>(n - 1));
  const long double se = FStdDev / std::sqrt(static_cast<long double>(n));
  const bool confidence = ConfidenceValid();
  long double t1 = 0, t2 = 0;
  if (confidence) {
    const long double alpha = 1 - FConfidence / 100;
    t1 = InvStudentTGreater(alpha, df);
    t2 = InvStudentTGreater(alpha / 2, df);
    FCILow = FMean - t2 * se;
    FCIHigh = FMean + t2 * se;
    FCritical = FAltHypType == altLessThan ? -t1 : FAltHypType == altGreaterThan ? t1 : t2;
  }
  if (FloatIsZero(FStdDev)) return;
  FTestStat = centred.MeanMinus(FMeanPop) / se;
  // The tail probabilities are taken on the side where they are small, which equals the
  // complement of the other tail but keeps the digits of tiny p-values.
  switch (FAltHypType) {
    case altLessThan:
      FPValue = StudentTLess(FTestStat, df);
      FRejected = confidence && FTestStat < -t1;
      break;
    case altGreaterThan:
      FPValue = StudentTLess(-FTestStat, df);
      FRejected = confidence && FTestStat > t1;
      break;
    default:
      FPValue = 2 * StudentTLess(-std::fabs(FTestStat), df);
      FRejected = confidence && std::fabs(FTestStat) > t2;
      break;
  }
}

void TQORDBHypMean::AddTestLines(TStrings& Lines) const {
  const uint8_t dp = FDecimalPlaces;
  AddLine(Lines, rsDSMean(), Num(FMean, dp));
  AddLine(Lines, rsDSStdDev(), Num(FStdDev, dp));
  AddLine(Lines, rsDSConfidence(), Num(FConfidence, dp) + "%");
  AddLine(Lines, rsDSSignificance(), Num(100 - FConfidence, dp) + "%");
  AddLine(Lines, rsDSConfidenceIntervalM(), "[" + Num(FCILow, dp) + ", " + Num(FCIHigh, dp) + "]");
  AddLine(Lines, rsNullHypothesis(), "X = " + Num(FMeanPop, dp));
  AddLine(Lines, rsAlternateHypothesis(), String("X ") + AltOperator() + Num(FMeanPop, dp));
  AddLine(Lines, rsTestStatistic(), Num(FTestStat, dp));
  AddLine(Lines, rsPValue(), Num(FPValue, dp));
  const char* region = FAltHypType == altLessThan ? "t < " : FAltHypType == altGreaterThan ? "t > " : "abs (t) > ";
  AddLine(Lines, rsRejectionRegion(), region + Num(FCritical, dp));
}

// ---- the chi-square test on the variance --------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBHypVar, TQORDBHypBase)
void TQORDBHypVar::DeclareProperties(TPropertyTable<TQORDBHypVar>& P) {
  P.Add("VarPop", &TQORDBHypVar::VarPop, &TQORDBHypVar::SetVarPop);
  P.Add("Confidence", &TQORDBHypVar::Confidence, &TQORDBHypVar::SetConfidence);
  QOR_PUBLISH_VERSION(P);
}

TQORDBHypVar::TQORDBHypVar(TComponent* AOwner) : TQORDBHypBase(AOwner) { UpdateStats(); }

void TQORDBHypVar::UpdateStats() {
  if (FUpdating) return;
  FVariance = FCritical2 = 0;
  if (!StartUpdate()) return;
  const size_t n = FValues.size();
  const int df = static_cast<int>(n - 1);
  const long double dfl = static_cast<long double>(df);
  FVariance = SampleVariance(FValues);
  const bool confidence = ConfidenceValid();
  long double c1 = 0, c2 = 0, c3 = 0, c4 = 0;
  if (confidence) {
    const long double alpha = 1 - FConfidence / 100;
    c1 = InvChiSquareGreater(alpha, df);
    c2 = InvChiSquareGreater(1 - alpha, df);
    c3 = InvChiSquareGreater(alpha / 2, df);
    c4 = InvChiSquareGreater(1 - alpha / 2, df);
    FCILow = dfl * FVariance / c3;
    FCIHigh = dfl * FVariance / c4;
    switch (FAltHypType) {
      case altLessThan: FCritical = c2; break;
      case altGreaterThan: FCritical = c1; break;
      default:
        FCritical = c3;
        FCritical2 = c4;
        break;
    }
  }
  if (!(FVarPop > 0)) return;
  FTestStat = dfl * FVariance / FVarPop;
  const long double upper = ChiSquareGreater(FTestStat, df);
  switch (FAltHypType) {
    case altLessThan:
      FPValue = 1 - upper;
      FRejected = confidence && FTestStat < c2;
      break;
    case altGreaterThan:
      FPValue = upper;
      FRejected = confidence && FTestStat > c1;
      break;
    default:
      FPValue = upper >= 0.5L ? 2 * (1 - upper) : 2 * upper;
      FRejected = confidence && (FTestStat > c3 || FTestStat < c4);
      break;
  }
}

void TQORDBHypVar::AddTestLines(TStrings& Lines) const {
  const uint8_t dp = FDecimalPlaces;
  AddLine(Lines, rsDSVariance(), Num(FVariance, dp));
  AddLine(Lines, rsDSConfidence(), Num(FConfidence, dp) + "%");
  AddLine(Lines, rsDSSignificance(), Num(100 - FConfidence, dp) + "%");
  AddLine(Lines, rsDSConfidenceIntervalV(), "[" + Num(FCILow, dp) + ", " + Num(FCIHigh, dp) + "]");
  AddLine(Lines, rsNullHypothesis(), "S^2 = " + Num(FVarPop, dp));
  AddLine(Lines, rsAlternateHypothesis(), String("S^2 ") + AltOperator() + Num(FVarPop, dp));
  AddLine(Lines, rsTestStatistic(), Num(FTestStat, dp));
  AddLine(Lines, rsPValue(), Num(FPValue, dp));
  String region;
  switch (FAltHypType) {
    case altLessThan: region = "Chi^2 < " + Num(FCritical, dp); break;
    case altGreaterThan: region = "Chi^2 > " + Num(FCritical, dp); break;
    default: region = "Chi^2 > " + Num(FCritical, dp) + " and Chi^2 < " + Num(FCritical2, dp); break;
  }
  AddLine(Lines, rsRejectionRegion(), region);
}

} // namespace qor
