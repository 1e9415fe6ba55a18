// TQORDbLinReg: value sets, the centred least-squares fit and the ten-line report.
#include "dbstats/TQORDbLinReg.h"

#include "base/QORConvert.h"
#include "base/QORResStrings.h"
#include "dbstats/StatsCommon.h"
#include "dbstats/StatsKernels.h"
#include "platform/db/DB.h"

#include <cmath>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbLinReg, TComponent)
void TQORDbLinReg::DeclareProperties(TPropertyTable<TQORDbLinReg>& P) {
  P.Add("DataSource", &TQORDbLinReg::DataSource, &TQORDbLinReg::SetDataSource);
  P.Add("DataFieldX", &TQORDbLinReg::DataFieldX, &TQORDbLinReg::SetXDataField).Default(String());
  P.Add("DataFieldY", &TQORDbLinReg::DataFieldY, &TQORDbLinReg::SetYDataField).Default(String());
  P.Add("DecimalPlaces", &TQORDbLinReg::DecimalPlaces, &TQORDbLinReg::SetDecimalPlaces).Default(4);
  QOR_PUBLISH_VERSION(P);
}

TQORDbLinReg::TQORDbLinReg(TComponent* AOwner) : TComponent(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
  FDataLink->SetControl(this);
  UpdateStats();
}

TQORDbLinReg::~TQORDbLinReg() = default;

TDataSource* TQORDbLinReg::DataSource() const { return FDataLink->DataSource(); }

void TQORDbLinReg::SetDataSource(TDataSource* Value) { detail::AssignDataSource(*FDataLink, *this, Value); }

void TQORDbLinReg::SetXDataField(const String& Value) { FDataFieldX = Value; }

void TQORDbLinReg::SetYDataField(const String& Value) { FDataFieldY = Value; }

void TQORDbLinReg::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
}

void TQORDbLinReg::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQORDbLinReg::ConvertItems() {
  TDataSet* ds = detail::LinkedDataSet(*FDataLink, *this);
  TField* fx = detail::RequireField(*ds, FDataFieldX, *this);
  TField* fy = detail::RequireField(*ds, FDataFieldY, *this);
  TQORFloatVector xs, ys;
  const size_t hint = detail::CapacityHint(*ds);
  xs.reserve(hint);
  ys.reserve(hint);
  detail::WalkRecords(*ds, [&](int64_t record) {
    const long double x = detail::ReadFloat(*fx, record, *this);
    const long double y = detail::ReadFloat(*fy, record, *this);
    detail::RequireFinite(x, record, *this);
    detail::RequireFinite(y, record, *this);
    xs.push_back(x);
    ys.push_back(y);
  });
  FX.swap(xs);
  FY.swap(ys);
}

void TQORDbLinReg::UpdateStats() {
  if (FUpdating) return;
  const size_t n = FX.size();
  FIntercept = FSlope = FSSE = FCoeffDet = FCoeffCor = 0;
  FMeanX = FStdDevX = FMeanY = FStdDevY = FCovar = 0;
  if (n < 2) return;
  TShiftedMoments mx, my;
  for (size_t i = 0; i < n; ++i) {
    mx.Add(FX[i]);
    my.Add(FY[i]);
  }
  FMeanX = mx.Mean();
  FMeanY = my.Mean();
  long double sxx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    const long double dx = FX[i] - FMeanX;
    const long double dy = FY[i] - FMeanY;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const long double df = static_cast<long double>(n - 1);
  FStdDevX = std::sqrt(sxx / df);
  FStdDevY = std::sqrt(syy / df);
  FCovar = sxy / df;
  if (sxx > 0) {
    FSlope = sxy / sxx;
    FIntercept = FMeanY - FSlope * FMeanX;
    long double sse = 0;
    for (size_t i = 0; i < n; ++i) {
      const long double r = (FY[i] - FMeanY) - FSlope * (FX[i] - FMeanX);
      sse += r * r;
    }
    FSSE = sse;
  }
  const long double spread = FStdDevX * FStdDevY;
  if (spread > 0) {
    FCoeffCor = FCovar / spread;
    FCoeffDet = FCoeffCor * FCoeffCor;
  }
}

void TQORDbLinReg::EndUpdate() {
  FUpdating = false;
  UpdateStats();
}

std::unique_ptr<TStringList> TQORDbLinReg::AnalysisDetails() {
  if (FUpdating) EndUpdate();
  auto lines = std::make_unique<TStringList>();
  if (FX.empty()) {
    lines->Add(rsVectorIsEmpty());
    return lines;
  }
  const uint8_t dp = FDecimalPlaces;
  using detail::AddLine;
  using detail::Num;
  AddLine(*lines, rsDSNoOfValues(), Int2EStr(static_cast<int64_t>(FX.size())));
  AddLine(*lines, rsDSMeanX(), Num(FMeanX, dp));
  AddLine(*lines, rsDSStdDevX(), Num(FStdDevX, dp));
  AddLine(*lines, rsDSMeanY(), Num(FMeanY, dp));
  AddLine(*lines, rsDSStdDevY(), Num(FStdDevY, dp));
  AddLine(*lines, rsDSCovar(), Num(FCovar, dp));
  AddLine(*lines, rsDSRegressionLine(), "Y = " + Num(FIntercept, dp) + " + " + Num(FSlope, dp) + " * X");
  AddLine(*lines, rsDSSSE(), Num(FSSE, dp));
  AddLine(*lines, rsDSCoeffDet(), Num(FCoeffDet, dp));
  AddLine(*lines, rsDSCoeffCor(), Num(FCoeffCor, dp));
  return lines;
}

} // namespace qor
