// TQORDBDescStats: value set, results and the sixteen-line report.
#include "dbstats/TQORDBDescStats.h"

#include "base/QORConvert.h"
#include "base/QORMath.h"
#include "base/QORResStrings.h"
#include "dbstats/StatsCommon.h"
#include "platform/db/DB.h"

#include <cmath>
#include <future>
#include <system_error>

namespace qor {

using namespace vcl;

namespace {
/// From this many values on, the sorted copy is made beside the sums.
constexpr size_t kSortAsideFrom = 1000000;
} // namespace

VCL_IMPLEMENT_CLASS(TQORDBDescStats, TComponent)
void TQORDBDescStats::DeclareProperties(TPropertyTable<TQORDBDescStats>& P) {
  P.Add("DataSource", &TQORDBDescStats::DataSource, &TQORDBDescStats::SetDataSource);
  P.Add("DataField", &TQORDBDescStats::DataField, &TQORDBDescStats::SetDataField).Default(String());
  P.Add("DecimalPlaces", &TQORDBDescStats::DecimalPlaces, &TQORDBDescStats::SetDecimalPlaces).Default(4);
  P.Add("Population", &TQORDBDescStats::Population, &TQORDBDescStats::SetPopulation).Default(false);
  P.Add("NullAsZero", &TQORDBDescStats::NullAsZero, &TQORDBDescStats::SetNullAsZero).Default(true);
  QOR_PUBLISH_VERSION(P);
}

TQORDBDescStats::TQORDBDescStats(TComponent* AOwner)
    : TComponent(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
  FDataLink->SetControl(this);
  UpdateStats();
}

TQORDBDescStats::~TQORDBDescStats() = default;

TDataSource* TQORDBDescStats::DataSource() const { return FDataLink->DataSource(); }

void TQORDBDescStats::SetDataSource(TDataSource* Value) { detail::AssignDataSource(*FDataLink, *this, Value); }

String TQORDBDescStats::DataField() const { return FDataLink->FieldName(); }

void TQORDBDescStats::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }

TField* TQORDBDescStats::Field() const { return FDataLink->Field(); }

void TQORDBDescStats::SetPopulation(bool Value) {
  if (FPopulation == Value) return;
  FPopulation = Value;
  UpdateStats();
}

void TQORDBDescStats::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
}

void TQORDBDescStats::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQORDBDescStats::ConvertItems() {
  detail::ConvertLinkedField(*FDataLink, *this, FNullAsZero, FValues);
  FWideValues = TQORFloatVector();
  FWideValid = false;
}

const TQORFloatVector& TQORDBDescStats::Values() const {
  if (!FWideValid) {
    FWideValues.assign(FValues.begin(), FValues.end());
    FWideValid = true;
  }
  return FWideValues;
}

void TQORDBDescStats::UpdateStats() {
  if (FUpdating) return;
  const size_t n = FValues.size();
  if (n == 0) {
    FSum = FSumSq = FMean = FVariance = FStdDev = FMedian = FMode = 0;
    FMin = FMax = FKurtosis = FSkew = FQ1 = FQ3 = FIQR = 0;
    FModeFound = false;
    FSorted.clear();
    return;
  }
  const long double count = static_cast<long double>(n);
  // The sorted copy does not depend on the sums: for a large set it is made on a second thread
  // while this one runs the passes over the value set. Nothing else touches FValues meanwhile,
  // and the future joins (also when a pass raises) before the function returns.
  FSorted = std::vector<double>();   // the last sorted set goes before the next is made
  std::future<std::vector<double>> sorting;
  if (n >= kSortAsideFrom) {
    try {
      sorting = std::async(std::launch::async, [this] { return detail::SortedCopy(FValues); });
    } catch (const std::system_error&) {
      // no thread to be had: sort below on this one
    }
  }
  if (!sorting.valid()) FSorted = detail::SortedCopy(FValues);
  FSum = detail::SumOf(FValues);
  FSumSq = detail::SumSqOf(FValues);
  // The moments come from deviations about a mean held in two parts (as the routines' shifted
  // sums do), so a large mean with a small spread keeps the digits of the skew and kurtosis.
  const detail::TCentredSums centred = detail::CentredSums(FValues);
  FMean = centred.Mean();
  const long double ss = centred.S2;
  if (FPopulation)
    FVariance = ss / count;
  else
    FVariance = n >= 2 ? ss / (count - 1) : 0;
  FStdDev = std::sqrt(FVariance);
  const bool spread = !FloatIsZero(FStdDev);
  if (n < 4 || !spread)
    FKurtosis = 0;
  else
    FKurtosis = detail::KurtosisFromSums(centred, n, FStdDev, FPopulation);
  if (n < 3 || !spread)
    FSkew = 0;
  else
    FSkew = detail::SkewFromSums(centred, n, FStdDev, FPopulation);
  if (sorting.valid()) FSorted = sorting.get();
  FMedian = detail::MedianOf(FSorted);
  FModeFound = detail::ModeOf(FSorted, FMode);
  if (!FModeFound) FMode = 0;
  FMin = FSorted.front();
  FMax = FSorted.back();
  detail::QuartilesOf(FSorted, FQ1, FQ3);
  FIQR = FQ3 - FQ1;
}

void TQORDBDescStats::EndUpdate() {
  FUpdating = false;
  UpdateStats();
}

std::unique_ptr<TStringList> TQORDBDescStats::DescStats() {
  if (FUpdating) EndUpdate();
  auto lines = std::make_unique<TStringList>();
  const size_t n = FValues.size();
  if (n == 0) {
    lines->Add(rsVectorIsEmpty());
    return lines;
  }
  const uint8_t dp = FDecimalPlaces;
  using detail::AddLine;
  using detail::Num;
  AddLine(*lines, rsDSNoOfValues(), Int2EStr(static_cast<int64_t>(n)));
  AddLine(*lines, rsDSMaximum(), Num(FMax, dp));
  AddLine(*lines, rsDSMinimum(), Num(FMin, dp));
  AddLine(*lines, rsDSRange(), Num(FMax - FMin, dp));
  AddLine(*lines, rsDSSum(), Num(FSum, dp));
  AddLine(*lines, rsDSSumSQ(), Num(FSumSq, dp));
  AddLine(*lines, rsDSMean(), Num(FMean, dp));
  if (FModeFound)
    AddLine(*lines, rsDSMode(), Num(FMode, dp));
  else
    lines->Add(rsDSNoMode());
  AddLine(*lines, rsDSMedian(), Num(FMedian, dp));
  if (FPopulation || n != 1) {
    AddLine(*lines, rsDSVariance(), Num(FVariance, dp));
    AddLine(*lines, rsDSStdDev(), Num(FStdDev, dp));
  } else {
    lines->Add(rsDSNEVariance());
    lines->Add(rsDSNEStdDev());
  }
  const bool spread = !FloatIsZero(FStdDev);
  if (n < 4)
    lines->Add(rsDSNEKurtosis());
  else if (!spread)
    lines->Add(rsDSSDKurtosis());
  else
    AddLine(*lines, rsDSKurtosis(), Num(FKurtosis, dp));
  if (n < 3)
    lines->Add(rsDSNESkew());
  else if (!spread)
    lines->Add(rsDSSDSkew());
  else
    AddLine(*lines, rsDSSkew(), Num(FSkew, dp));
  AddLine(*lines, rsDSQtr1(), Num(FQ1, dp));
  AddLine(*lines, rsDSQtr3(), Num(FQ3, dp));
  AddLine(*lines, rsDSIQR(), Num(FIQR, dp));
  return lines;
}

} // namespace qor
