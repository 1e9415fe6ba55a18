// TQORDbCurrCalcEdit and TQORDbCurrencyCalcEdit: the calculator edit over the two currency edits.
//
// The calculator edit design of CalcEditBase.h over TQORDbCurrEdit (the library's 32-bit
// currency) and TQORDbCurrencyEdit (the platform's Currency, or an Extended with UseFloat). The
// value handed to the calculator is the edit's floating value and the result goes back through
// SetValue, so the inner edit converts it to its currency; a result the currency cannot hold is
// refused by the calculator (its error state) and, from a handler, raises before anything is
// written. The focus goes into the edit only after the calculator closed. The currency settings
// (FormatType, CurrencyFormat, CurrencyStr, NegativeFormat) are the inner edit's; the last three
// are written to a form file only while FormatType is cftCustom.
#pragma once

#include "dbcomposite/CalcEditBase.h"
#include "dbnum/DbCurrEdit.h"

namespace qor {

/// What both currency calculator edits publish, over the inner currency edit E.
template <class E> class TQORCurrCalcBase : public TQORCalcEditBase<E, TQORCalculator> {
  using Base = TQORCalcEditBase<E, TQORCalculator>;

public:
  explicit TQORCurrCalcBase(vcl::TComponent* AOwner) : Base(AOwner) {}

  long double GetValue() override { return this->Edit()->AsFloat(); }
  void SetValue(long double V) override { this->Edit()->SetFloatValue(V); }

  virtual bool GetCustomSeparators() { return this->Edit()->CustomSeparators(); }
  virtual vcl::Char GetCustomThousands() { return this->Edit()->CustomThousands(); }
  virtual vcl::Char GetCustomDecimal() { return this->Edit()->CustomDecimal(); }
  virtual void SetCustomSeparators(bool V) { this->Edit()->SetCustomSeparators(V); }
  virtual void SetCustomThousands(vcl::Char V) { this->Edit()->SetCustomThousands(V); }
  virtual void SetCustomDecimal(vcl::Char V) { this->Edit()->SetCustomDecimal(V); }
  bool CustomSeparators() const { return this->Edit()->CustomSeparators(); }
  vcl::Char CustomThousands() const { return this->Edit()->CustomThousands(); }
  vcl::Char CustomDecimal() const { return this->Edit()->CustomDecimal(); }
  bool IsCustomSepStored() const { return this->Edit()->CustomSeparators(); }

  uint8_t DecimalPlaces() const { return this->Edit()->DecimalPlaces(); }
  void SetDecimalPlaces(uint8_t V) { this->Edit()->SetDecimals(V); }
  TQORCurrencyFormatType FormatType() const { return this->Edit()->FormatType(); }
  void SetFormatType(TQORCurrencyFormatType V) { this->Edit()->SetFormatType(V); }
  TCurrencyFormatType CurrencyFormat() const { return this->Edit()->CurrencyFormat(); }
  void SetCurrencyFormat(TCurrencyFormatType V) { this->Edit()->SetCurrencyFormat(V); }
  const String& CurrencyStr() const { return this->Edit()->CurrencyStr(); }
  void SetCurrencyStr(const String& V) { this->Edit()->SetCurrencyStr(V); }
  TNegativeFormatType NegativeFormat() const { return this->Edit()->NegativeFormat(); }
  void SetNegativeFormat(TNegativeFormatType V) { this->Edit()->SetNegativeFormat(V); }
  bool IsCurrencySettingStored() const { return this->Edit()->IsCurrencySettingStored(); }
  TQORSeparatorStyle ThousandSeparators() const { return this->Edit()->ThousandSeparators(); }
  void SetThousandSeparators(TQORSeparatorStyle V) { this->Edit()->SetThousandSeparators(V); }
  bool ShowThousandSeparators() const { return this->Edit()->ShowThousandSeparators(); }
  void SetShowThousandSeparators(bool V) { this->Edit()->SetShowThousandSeparators(V); }

  template <class D> static void DeclareCurrCalcProperties(vcl::TPropertyTable<D>& P) {
    using T = TQORCurrCalcBase;
    Base::DeclareCalcProperties(P);
    P.Add("CustomSeparators", &T::CustomSeparators, &T::SetCustomSeparators).Default(false);
    P.Add("CustomThousands", &T::CustomThousands, &T::SetCustomThousands).Stored(&T::IsCustomSepStored);
    P.Add("CustomDecimal", &T::CustomDecimal, &T::SetCustomDecimal).Stored(&T::IsCustomSepStored);
    // FormatType before the settings it governs, so a form file applies it first.
    P.Add("FormatType", &T::FormatType, &T::SetFormatType).Default(cftNone);
    P.Add("CurrencyFormat", &T::CurrencyFormat, &T::SetCurrencyFormat).Stored(&T::IsCurrencySettingStored);
    P.Add("CurrencyStr", &T::CurrencyStr, &T::SetCurrencyStr).Stored(&T::IsCurrencySettingStored);
    P.Add("NegativeFormat", &T::NegativeFormat, &T::SetNegativeFormat).Stored(&T::IsCurrencySettingStored);
    P.Add("ThousandSeparators", &T::ThousandSeparators, &T::SetThousandSeparators).Default(ssNone);
    P.Add("ShowThousandSeparators", &T::ShowThousandSeparators, &T::SetShowThousandSeparators).Stored(false);
  }

protected:
  bool SwapsSeparators() const override { return true; }
  bool UsesCustomSeparators() const override { return this->Edit()->CustomSeparators(); }
  vcl::Char CustomThousandsChar() const override { return this->Edit()->CustomThousands(); }
  vcl::Char CustomDecimalChar() const override { return this->Edit()->CustomDecimal(); }
  uint8_t Decimals() const override { return this->Edit()->DecimalPlaces(); }
};

using TQORCurrCalcEditBase = TQORCurrCalcBase<TQORDbCurrEdit>;
using TQORCurrencyCalcEditBase = TQORCurrCalcBase<TQORDbCurrencyEdit>;

/// The calculator edit over the library's 32-bit currency (hundredths).
class TQORDbCurrCalcEdit : public TQORCurrCalcEditBase {
  VCL_CLASS(TQORDbCurrCalcEdit, TQORCurrCalcEditBase)
public:
  explicit TQORDbCurrCalcEdit(vcl::TComponent* AOwner);
  TQORCurrency GetCurrency() const { return Edit()->CurrencyValue(); }
  void SetCurrency(TQORCurrency V) { Edit()->SetCurrencyValue(V); }

protected:
  long double ValueLimit() const override { return 21474836.47L; }
};

/// The calculator edit over the platform's Currency (or an Extended with UseFloat).
class TQORDbCurrencyCalcEdit : public TQORCurrencyCalcEditBase {
  VCL_CLASS(TQORDbCurrencyCalcEdit, TQORCurrencyCalcEditBase)
public:
  explicit TQORDbCurrencyCalcEdit(vcl::TComponent* AOwner);
  vcl::Currency GetCurrency() const { return Edit()->CurrencyValue(); }
  void SetCurrency(vcl::Currency V) { Edit()->SetCurrencyValue(V); }
  bool FullAccuracy() const { return Edit()->FullAccuracy(); }
  void SetFullAccuracy(bool V) { Edit()->SetFullAccuracy(V); }
  bool UseFloat() const { return Edit()->UseFloat(); }
  void SetUseFloat(bool V) { Edit()->SetUseFloat(V); }

protected:
  long double ValueLimit() const override { return Edit()->UseFloat() ? 0.0L : 922337203685477.0L; }
};

} // namespace qor
