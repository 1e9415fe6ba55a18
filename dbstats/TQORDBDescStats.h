// TQORDBDescStats: descriptive statistics of one numeric dataset field, as a non-visual component
// with a text report.
//
// RefreshStats copies the field's values from all records into the value set (ConvertItems) and
// recomputes (UpdateStats); nothing else reads the dataset, and the component reacts to no dataset
// event: its data link only names the source and the field. DescStats renders the results as
// report lines of a label, one tab and the value (Int2EStr for the count, Float2EStr with
// DecimalPlaces for the rest): 16 lines for a non-empty value set, the single rsVectorIsEmpty line
// otherwise. The individual results are readable one by one (Mean(), Median() ...).
//
// Definitions: the median is the middle value of the sorted set (the mean of the middle pair for
// an even count); Q1 and Q3 are Hyndman and Fan's type 7 quantiles at 0.25 and 0.75 (as R's
// quantile and a spreadsheet's QUARTILE.INC); the mode is the most frequent value, the smallest of
// tied ones, and there is no mode when no value repeats. Variance and standard deviation divide by
// n − 1 unless Population is set; kurtosis is excess kurtosis. Sums of squared deviations come
// from a second pass over the values, in extended precision.
//
// ConvertItems walks First / while not Eof / Next (RecordCount is only a capacity hint) and
// replaces the value set only when the walk succeeds. A missing data source, dataset or field
// raises EDatabaseError naming the component; a value that is not a finite number raises
// EMathError naming its record.
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Classes.h"
#include "platform/classes/Strings.h"

#include <memory>
#include <vector>

namespace vcl {
class TDataSource;
class TField;
class TFieldDataLink;
} // namespace vcl

namespace qor {

class TQORDBDescStats : public vcl::TComponent {
  VCL_CLASS(TQORDBDescStats, vcl::TComponent)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORDBDescStats(vcl::TComponent* AOwner);
  ~TQORDBDescStats() override;

  vcl::TDataSource* DataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  String DataField() const;
  virtual void SetDataField(const String& Value);
  /// Decimals of every number in the report (default 4).
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t Value) { FDecimalPlaces = Value; }
  /// Population statistics (divisor n) instead of sample ones; a change recomputes at once.
  bool Population() const { return FPopulation; }
  void SetPopulation(bool Value);
  /// Null field values count as AsFloat (0) instead of being left out (default True).
  bool NullAsZero() const { return FNullAsZero; }
  void SetNullAsZero(bool Value) { FNullAsZero = Value; }

  /// The data link's current field (nil while the dataset is closed or the name is unknown).
  vcl::TField* Field() const;
  /// Length of the value set.
  int NoOfValues() const { return static_cast<int>(FValues.size()); }
  /// The value set in record order (made from the doubles the set holds when first asked for).
  const TQORFloatVector& Values() const;

  /// ConvertItems, then UpdateStats.
  void RefreshStats();
  /// Rebuilds the value set from the dataset.
  void ConvertItems();
  /// Recomputes the results from the value set (nothing while updating).
  void UpdateStats();
  /// The report in a new list owned by the caller; ends an update first.
  std::unique_ptr<vcl::TStringList> DescStats();
  /// Suspends UpdateStats; one EndUpdate ends any number of BeginUpdate calls.
  void BeginUpdate() { FUpdating = true; }
  /// Ends the update and recomputes.
  void EndUpdate();
  bool Updating() const { return FUpdating; }

  long double Sum() const { return FSum; }
  long double SumSq() const { return FSumSq; }
  long double Mean() const { return FMean; }
  long double Variance() const { return FVariance; }
  long double StdDev() const { return FStdDev; }
  long double Median() const { return FMedian; }
  /// The mode; meaningful only when ModeFound().
  long double Mode() const { return FMode; }
  bool ModeFound() const { return FModeFound; }
  long double Min() const { return FMin; }
  long double Max() const { return FMax; }
  long double Range() const { return FMax - FMin; }
  long double Kurtosis() const { return FKurtosis; }
  long double Skew() const { return FSkew; }
  long double Q1() const { return FQ1; }
  long double Q3() const { return FQ3; }
  long double IQR() const { return FIQR; }

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
  std::unique_ptr<vcl::TFieldDataLink> FDataLink;
  // The value set holds doubles, as every field value read by AsFloat is one: half the memory of
  // extended-precision values, the same results.
  std::vector<double> FValues;
  std::vector<double> FSorted;
  mutable TQORFloatVector FWideValues;   // Values(), made on demand
  mutable bool FWideValid = false;
  uint8_t FDecimalPlaces = 4;
  bool FPopulation = false;
  bool FNullAsZero = true;
  bool FUpdating = false;
  long double FSum = 0, FSumSq = 0, FMean = 0, FVariance = 0, FStdDev = 0, FMedian = 0, FMode = 0;
  long double FMin = 0, FMax = 0, FKurtosis = 0, FSkew = 0, FQ1 = 0, FQ3 = 0, FIQR = 0;
  bool FModeFound = false;
};

} // namespace qor
