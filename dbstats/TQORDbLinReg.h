// TQORDbLinReg: the least-squares line Y = a + b·X through two numeric fields of a dataset, as a
// non-visual component with a ten-line report.
//
// It follows the pattern of TQORDBDescStats: RefreshStats copies both fields of every record into
// the X and Y value sets (a null field enters as 0, what AsFloat gives) and recomputes; the data
// link only holds the data source (its field name stays empty); AnalysisDetails renders the
// results as label, tab, value lines.
//
// The fit uses centred sums from a second pass over the arrays (Sxx = Σ(x − x̄)², Sxy, Syy), and the
// residual sum of squares Σ((y − ȳ) − b(x − x̄))², all in extended precision, so data with a large
// mean against a small spread (x = 1e6 + i) keeps its digits. Undefined results are 0 rather than
// NaN: when all X are equal the slope, intercept, residual sum and both coefficients are 0; when
// all Y are equal (with spread in X) only the correlation and determination coefficients are.
// Fewer than two records give 0 for every result.
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Classes.h"
#include "platform/classes/Strings.h"

#include <memory>

namespace vcl {
class TDataSource;
class TFieldDataLink;
} // namespace vcl

namespace qor {

class TQORDbLinReg : public vcl::TComponent {
  VCL_CLASS(TQORDbLinReg, vcl::TComponent)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORDbLinReg(vcl::TComponent* AOwner);
  ~TQORDbLinReg() override;

  vcl::TDataSource* DataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  /// Name of the field that gives X.
  const String& DataFieldX() const { return FDataFieldX; }
  virtual void SetXDataField(const String& Value);
  /// Name of the field that gives Y.
  const String& DataFieldY() const { return FDataFieldY; }
  virtual void SetYDataField(const String& Value);
  /// Decimals of every number in the report (default 4).
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t Value) { FDecimalPlaces = Value; }

  /// Length of the X value set.
  int NoOfValues() const { return static_cast<int>(FX.size()); }
  const TQORFloatVector& XValues() const { return FX; }
  const TQORFloatVector& YValues() const { return FY; }

  /// ConvertItems, then UpdateStats.
  void RefreshStats();
  /// Rebuilds both value sets from the dataset.
  void ConvertItems();
  /// Recomputes the fit (nothing while updating).
  void UpdateStats();
  /// The report in a new list owned by the caller; ends an update first.
  std::unique_ptr<vcl::TStringList> AnalysisDetails();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  bool Updating() const { return FUpdating; }

  long double Intercept() const { return FIntercept; }
  long double Slope() const { return FSlope; }
  /// Sum of squared residuals.
  long double SSE() const { return FSSE; }
  /// Coefficient of determination (the squared correlation).
  long double CoeffDet() const { return FCoeffDet; }
  /// Correlation coefficient.
  long double CoeffCor() const { return FCoeffCor; }
  long double MeanX() const { return FMeanX; }
  long double StdDevX() const { return FStdDevX; }
  long double MeanY() const { return FMeanY; }
  long double StdDevY() const { return FStdDevY; }
  /// Covariance with divisor n − 1.
  long double Covar() const { return FCovar; }

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
  std::unique_ptr<vcl::TFieldDataLink> FDataLink;
  String FDataFieldX, FDataFieldY;
  TQORFloatVector FX, FY;
  uint8_t FDecimalPlaces = 4;
  bool FUpdating = false;
  long double FIntercept = 0, FSlope = 0, FSSE = 0, FCoeffDet = 0, FCoeffCor = 0;
  long double FMeanX = 0, FStdDevX = 0, FMeanY = 0, FStdDevY = 0, FCovar = 0;
};

} // namespace qor
