// TQORDbSciCalcEdit: a data-aware scientific float edit with a scientific calculator button.
//
// The calculator edit design of CalcEditBase.h over TQORDbSciFloatEdit, opening the scientific
// calculator (235 pixels wide) without any separator swap. A linked TQORSciCalculator gets the
// edit's SciRange, SciMax and SciMin each time it opens, unless its KeepRange is set; the
// library's dialog shows results in the edit's range window.
#pragma once

#include "dbcomposite/CalcEditBase.h"
#include "dbnum/DbNumEdit.h"

namespace qor {

using TQORSciCalcBase = TQORCalcEditBase<TQORDbSciFloatEdit, TQORSciCalculator>;

class TQORDbSciCalcEdit : public TQORSciCalcBase {
  VCL_CLASS(TQORDbSciCalcEdit, TQORSciCalcBase)
public:
  explicit TQORDbSciCalcEdit(vcl::TComponent* AOwner);

  long double GetValue() override { return Edit()->GetFloatValue(); }
  void SetValue(long double V) override { Edit()->SetFloatValue(V); }

  uint8_t DecimalPlaces() const { return Edit()->DecimalPlaces(); }
  void SetDecimalPlaces(uint8_t V) { Edit()->SetDecimals(V); }
  bool FullAccuracy() const { return Edit()->FullAccuracy(); }
  void SetFullAccuracy(bool V) { Edit()->SetFullAccuracy(V); }
  bool SciRange() const { return Edit()->SciRange(); }
  void SetSciRange(bool V) { Edit()->SetSciRange(V); }
  long double SciMin() const { return Edit()->SciMin(); }
  void SetSciMin(long double V) { Edit()->SetSciMin(V); }
  long double SciMax() const { return Edit()->SciMax(); }
  void SetSciMax(long double V) { Edit()->SetSciMax(V); }

protected:
  int PopupWidth() const override { return 235; }
  uint8_t Decimals() const override { return Edit()->DecimalPlaces(); }
  void PrepareCalculator(TQORSciCalculator* Calc) override;
  bool ShowDialog(long double& V, bool Centred, vcl::TPoint P, const TQORCalcOptions& O) override;
};

} // namespace qor
