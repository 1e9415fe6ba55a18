// The data-aware currency edits.
//
// TQORDbBaseCurrEdit shows an amount without a symbol, in the system's currency format, or with
// the control's own symbol and positive/negative forms, with the control's own separators, a
// display scale and full accuracy, and validates bounds with messages in the same format.
// TQORDbCurrEdit binds to an ftInteger field holding the library's 32-bit currency (hundredths);
// TQORDbCurrencyEdit binds to a float, currency or BCD field and holds the platform's Currency
// (four decimals) or, with UseFloat, an Extended. Every printable character can be typed (symbols,
// signs and brackets); the conversion when the control is left decides whether the text is an
// amount. The link is marked modified only when the amount really changes, so tabbing through a
// currency edit never rewrites the field with a rounded value.
#pragma once

#include "dbedit/DbEdit.h"
#include "dbnum/NumEditing.h"
#include "platform/rtl/Currency.h"

#include <cstdint>

namespace qor {

/// Common base of the currency edits.
class TQORDbBaseCurrEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbBaseCurrEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbBaseCurrEdit(vcl::TComponent* AOwner);

  /// The stored amount (after scaling).
  long double GetFloatValue() const { return FFloatValue; }
  virtual void SetFloatValue(long double X);
  /// As SetFloatValue without re-rendering.
  virtual void SetFloatValue2(long double X);
  long double AsFloat() const { return FFloatValue; }
  void SetAsFloat(long double X) { SetFloatValue(X); }
  /// The shown amount: stored / Scale (0 when Scale is zero).
  long double GetScaledFloat() const;
  void SetScaledFloat(long double X);
  void SetScaledFloat2(long double X);
  /// The converted amount rounded to the maximum decimals, as a whole number of units.
  int64_t GetInt64();
  void SetInt64(int64_t N) { SetFloatValue(static_cast<long double>(N)); }

  long double Scale() const { return FScale; }
  void SetScale(long double X);
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimals(uint8_t N);
  /// The largest DecimalPlaces the control accepts.
  uint8_t MaxDecimals() const { return FMaxDecimals; }
  TQORCurrencyFormatType FormatType() const { return FFormatType; }
  void SetFormatType(TQORCurrencyFormatType V);
  const String& CurrencyStr() const { return FCurrencyStr; }
  void SetCurrencyStr(const String& S);
  TCurrencyFormatType CurrencyFormat() const { return FCurrencyFormat; }
  void SetCurrencyFormat(TCurrencyFormatType V);
  TNegativeFormatType NegativeFormat() const { return FNegativeFormat; }
  void SetNegativeFormat(TNegativeFormatType V);
  /// The control's own currency settings are written only with FormatType cftCustom.
  bool IsCurrencySettingStored() const { return FFormatType == cftCustom; }
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  long double BoundLower() const { return FBoundLower; }
  virtual void SetBoundLower(long double X);
  long double BoundUpper() const { return FBoundUpper; }
  virtual void SetBoundUpper(long double X);
  TQORSeparatorStyle ThousandSeparators() const { return FThousandSeparators; }
  void SetThousandSeparators(TQORSeparatorStyle V);
  bool ShowThousandSeparators() const { return FThousandSeparators != ssNone; }
  void SetShowThousandSeparators(bool V) { SetThousandSeparators(V ? ssShown : ssNone); }
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool V);
  bool CustomSeparators() const { return FCustomSeparators; }
  virtual void SetCustomSeparators(bool V);
  vcl::Char CustomThousands() const { return FCustomThousands; }
  virtual void SetCustomThousands(vcl::Char V);
  vcl::Char CustomDecimal() const { return FCustomDecimal; }
  virtual void SetCustomDecimal(vcl::Char V);
  bool IsCustomSepStored() const { return FCustomSeparators; }

  /// Regroups the typed digits with thousands separators, keeping the caret.
  virtual void DoThousands();
  void Convert2Value() override;
  void DisplayText() override;
  void Loaded() override;

protected:
  void KeyPress(vcl::Char& Key) override;
  void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
  /// The currency settings and separators of this control in force on Saver (the format swap).
  void ApplyFormat(TQORNumScope& Scope) const;
  /// The bound text for a message: the amount in the control's format.
  String BoundText(long double Bound) const;

  long double FFloatValue = 0;
  long double FScale = 1;
  uint8_t FDecimalPlaces = 2;
  uint8_t FMaxDecimals = 2;
  long double FBoundLower = 0;
  long double FBoundUpper = 0;

private:
  TQORConvertMemo FMemo;
  String FRendered;            // the text DisplayText showed last
  long double FRenderedFor = 0;  // the value it showed
  /// A setter of the currency settings while FormatType is not cftCustom.
  void RefuseCurrencySetting(const String& Warning) const;

  TQORCurrencyFormatType FFormatType = cftNone;
  String FCurrencyStr;
  TCurrencyFormatType FCurrencyFormat = cfSymbolBefore;
  TNegativeFormatType FNegativeFormat = nfParenSymbolBefore;
  bool FBlankWhenZero = false;
  TQORSeparatorStyle FThousandSeparators = ssNone;
  bool FFullAccuracy = false;
  bool FCustomSeparators = false;
  vcl::Char FCustomThousands = 0;
  vcl::Char FCustomDecimal = 0;
};

/// Currency edit on an ftInteger field holding the library's 32-bit currency (hundredths).
class TQORDbCurrEdit : public TQORDbBaseCurrEdit {
  VCL_CLASS(TQORDbCurrEdit, TQORDbBaseCurrEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbCurrEdit(vcl::TComponent* AOwner);

  TQORCurrency CurrencyValue() const { return FCurrency; }
  void SetCurrencyValue(TQORCurrency C);
  TQORCurrency GetScaledCurrency() const;
  void SetScaledCurrency(TQORCurrency C);
  TQORCurrency LowerBound() const { return FLowerCurr; }
  TQORCurrency UpperBound() const { return FUpperCurr; }

  void SetFloatValue(long double X) override;
  void SetFloatValue2(long double X) override;
  void SetBoundLower(long double X) override;
  void SetBoundUpper(long double X) override;
  void SetDataField(const String& Value) override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

private:
  void StoreFloat(long double X, bool Display);

  TQORCurrency FCurrency;
  TQORCurrency FLowerCurr;
  TQORCurrency FUpperCurr;
};

/// Currency edit on a float, currency or BCD field, holding the platform's Currency or a float.
class TQORDbCurrencyEdit : public TQORDbBaseCurrEdit {
  VCL_CLASS(TQORDbCurrencyEdit, TQORDbBaseCurrEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbCurrencyEdit(vcl::TComponent* AOwner);

  vcl::Currency CurrencyValue() const { return FCurrency; }
  void SetCurrencyValue(vcl::Currency C);
  vcl::Currency GetScaledCurrency() const;
  void SetScaledCurrency(vcl::Currency C);
  bool UseFloat() const { return FUseFloat; }
  void SetUseFloat(bool V);
  vcl::Currency LowerBound() const { return FLowerCurr; }
  vcl::Currency UpperBound() const { return FUpperCurr; }

  void SetFloatValue(long double X) override;
  void SetFloatValue2(long double X) override;
  void SetBoundLower(long double X) override;
  void SetBoundUpper(long double X) override;
  void SetDataField(const String& Value) override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

private:
  void StoreFloat(long double X, bool Display);

  vcl::Currency FCurrency;
  vcl::Currency FLowerCurr;
  vcl::Currency FUpperCurr;
  bool FUseFloat = false;
};

} // namespace qor
