// DbHypAnal: hypothesis tests on the population behind one numeric dataset field, as non-visual
// components with text reports.
//
// - TQORDBHypMean: Student's t test of the mean against MeanPop, with the two-sided confidence
//   interval of the mean.
// - TQORDBHypVar: the chi-square test of the variance against VarPop, with the confidence interval
//   of the variance.
//
// Both follow the pattern of TQORDBDescStats: RefreshStats copies the field of every record into
// the value set (a null field enters as 0, what AsFloat gives) and recomputes; setting AltHypType,
// MeanPop/VarPop, Confidence, DecimalPlaces, DataField or DataSource recomputes nothing; the
// report (AnalysisDetails) prints the current AltHypType, MeanPop/VarPop and Confidence beside the
// results of the last UpdateStats. Comparisons with a critical value are strict.
//
// Undefined quantities are 0 (with Rejected false) instead of NaN or an infinity, so no report
// shows either: for the t test, the statistic, its p-value and the verdict when the sample
// standard deviation is 0; for the variance test, the statistic, p-value and verdict when VarPop
// is 0; for both, everything that depends on Confidence (critical values, interval, verdict) when
// Confidence is not strictly between 0 and 100. Mean, StdDev and Variance stay as computed, and a
// zero sample variance does not stop the variance test (statistic 0, p-value from
// ChiSquareGreater(0)). The two-sided rejection region of the variance test reads
// "Chi^2 > c3 and Chi^2 < c4", literally, because programs parse that text.
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Classes.h"
#include "platform/classes/Strings.h"

#include <memory>

namespace vcl {
class TDataSource;
class TField;
class TFieldDataLink;
} // namespace vcl

namespace qor {

/// What the two hypothesis components share: the data link, the value set, the settings.
class TQORDBHypBase : public vcl::TComponent {
  VCL_CLASS(TQORDBHypBase, vcl::TComponent)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORDBHypBase(vcl::TComponent* AOwner);
  ~TQORDBHypBase() override;

  vcl::TDataSource* DataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  String DataField() const;
  virtual void SetDataField(const String& Value);
  /// Decimals of every number in the report (default 4).
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t Value) { FDecimalPlaces = Value; }
  /// The alternative hypothesis (default altNotEqual).
  TQORAltHypType AltHypType() const { return FAltHypType; }
  void SetAltHypType(TQORAltHypType Value) { FAltHypType = Value; }
  /// Confidence level in percent (initially 95).
  long double Confidence() const { return FConfidence; }
  void SetConfidence(long double Value) { FConfidence = Value; }

  /// The data link's current field.
  vcl::TField* Field() const;
  /// Length of the value set.
  int NoOfValues() const { return static_cast<int>(FValues.size()); }
  const TQORFloatVector& Values() const { return FValues; }

  /// ConvertItems, then UpdateStats.
  void RefreshStats();
  /// Rebuilds the value set from the dataset.
  void ConvertItems();
  /// Recomputes the results (nothing while updating).
  virtual void UpdateStats() = 0;
  /// The report in a new list owned by the caller; ends an update first.
  std::unique_ptr<vcl::TStringList> AnalysisDetails();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  bool Updating() const { return FUpdating; }

  long double TestStat() const { return FTestStat; }
  long double PValue() const { return FPValue; }
  /// The bound of the rejection region (the upper one for the two-sided variance test).
  long double Critical() const { return FCritical; }
  long double CILow() const { return FCILow; }
  long double CIHigh() const { return FCIHigh; }
  bool Rejected() const { return FRejected; }

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  /// Lines from the mean or variance line up to the rejection region (two values or more).
  virtual void AddTestLines(vcl::TStrings& Lines) const = 0;
  /// Zeroes the shared results; true when there are at least two values to test.
  bool StartUpdate();
  /// True when Confidence lies strictly between 0 and 100.
  bool ConfidenceValid() const { return FConfidence > 0 && FConfidence < 100; }
  /// The operator text of the alternative: "< ", "> " or "<> ".
  const char* AltOperator() const;

  TQORFloatVector FValues;
  uint8_t FDecimalPlaces = 4;
  TQORAltHypType FAltHypType = altNotEqual;
  long double FConfidence = 95;
  bool FUpdating = false;
  long double FTestStat = 0, FPValue = 0, FCritical = 0, FCILow = 0, FCIHigh = 0;
  bool FRejected = false;

private:
  std::unique_ptr<vcl::TFieldDataLink> FDataLink;
};

/// Student's t test on the mean.
class TQORDBHypMean : public TQORDBHypBase {
  VCL_CLASS(TQORDBHypMean, TQORDBHypBase)
public:
  explicit TQORDBHypMean(vcl::TComponent* AOwner);

  /// The population mean of the null hypothesis (initially 0).
  long double MeanPop() const { return FMeanPop; }
  void SetMeanPop(long double Value) { FMeanPop = Value; }

  void UpdateStats() override;

  long double Mean() const { return FMean; }
  /// Sample standard deviation (divisor n − 1).
  long double StdDev() const { return FStdDev; }

protected:
  void AddTestLines(vcl::TStrings& Lines) const override;

private:
  long double FMeanPop = 0;
  long double FMean = 0, FStdDev = 0;
};

/// The chi-square test on the variance.
class TQORDBHypVar : public TQORDBHypBase {
  VCL_CLASS(TQORDBHypVar, TQORDBHypBase)
public:
  explicit TQORDBHypVar(vcl::TComponent* AOwner);

  /// The population variance of the null hypothesis (initially 1).
  long double VarPop() const { return FVarPop; }
  void SetVarPop(long double Value) { FVarPop = Value; }

  void UpdateStats() override;

  /// Sample variance (divisor n − 1).
  long double Variance() const { return FVariance; }
  /// The lower bound of the two-sided rejection region (0 for the one-sided tests).
  long double Critical2() const { return FCritical2; }

protected:
  void AddTestLines(vcl::TStrings& Lines) const override;

private:
  long double FVarPop = 1;
  long double FVariance = 0, FCritical2 = 0;
};

} // namespace qor
