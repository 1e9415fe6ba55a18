// TQORDBCalcEdit: a data-aware float edit with a calculator button on its right.
//
// The calculator edit design of CalcEditBase.h over TQORDbFloatEdit: the focus goes into the
// edit before the calculator opens, the custom separators (CustomSeparators, CustomThousands,
// CustomDecimal) are the process-wide ones while it is shown, and the number format of the float
// edit (DecimalPlaces, FullAccuracy, ThousandSeparators, ZeroPad) is published here.
//
//   auto* c = new qor::TQORDBCalcEdit(Form);
//   c->SetDataSource(Source); c->SetDataField("price"); c->SetDecimalPlaces(2);
#pragma once

#include "dbcomposite/CalcEditBase.h"
#include "dbnum/DbNumEdit.h"

namespace qor {

using TQORFloatCalcBase = TQORCalcEditBase<TQORDbFloatEdit, TQORCalculator>;

class TQORDBCalcEdit : public TQORFloatCalcBase {
  VCL_CLASS(TQORDBCalcEdit, TQORFloatCalcBase)
public:
  explicit TQORDBCalcEdit(vcl::TComponent* AOwner);

  /// The inner edit's AsFloat.
  long double GetValue() override { return Edit()->AsFloat(); }
  void SetValue(long double V) override { Edit()->SetAsFloat(V); }

  virtual bool GetCustomSeparators() { return Edit()->CustomSeparators(); }
  virtual vcl::Char GetCustomThousands() { return Edit()->CustomThousands(); }
  virtual vcl::Char GetCustomDecimal() { return Edit()->CustomDecimal(); }
  virtual void SetCustomSeparators(bool V) { Edit()->SetCustomSeparators(V); }
  virtual void SetCustomThousands(vcl::Char V) { Edit()->SetCustomThousands(V); }
  virtual void SetCustomDecimal(vcl::Char V) { Edit()->SetCustomDecimal(V); }
  bool CustomSeparators() const { return Edit()->CustomSeparators(); }
  vcl::Char CustomThousands() const { return Edit()->CustomThousands(); }
  vcl::Char CustomDecimal() const { return Edit()->CustomDecimal(); }
  bool IsCustomSepStored() const { return Edit()->CustomSeparators(); }

  uint8_t DecimalPlaces() const { return Edit()->DecimalPlaces(); }
  void SetDecimalPlaces(uint8_t V) { Edit()->SetDecimalPlaces(V); }
  bool FullAccuracy() const { return Edit()->FullAccuracy(); }
  void SetFullAccuracy(bool V) { Edit()->SetFullAccuracy(V); }
  TQORSeparatorStyle ThousandSeparators() const { return Edit()->ThousandSeparators(); }
  void SetThousandSeparators(TQORSeparatorStyle V) { Edit()->SetThousandSeparators(V); }
  bool ShowThousandSeparators() const { return Edit()->ShowThousandSeparators(); }
  void SetShowThousandSeparators(bool V) { Edit()->SetShowThousandSeparators(V); }
  bool ZeroPad() const { return Edit()->ZeroPad(); }
  void SetZeroPad(bool V) { Edit()->SetZeroPad(V); }

protected:
  bool FocusFirst() const override { return true; }
  bool SwapsSeparators() const override { return true; }
  bool UsesCustomSeparators() const override { return Edit()->CustomSeparators(); }
  vcl::Char CustomThousandsChar() const override { return Edit()->CustomThousands(); }
  vcl::Char CustomDecimalChar() const override { return Edit()->CustomDecimal(); }
  uint8_t Decimals() const override { return Edit()->DecimalPlaces(); }
};

} // namespace qor
