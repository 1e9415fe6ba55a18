// The data-aware number edits: integers, floats, percentages, scientific notation, hexadecimal
// numbers and IPv4 addresses.
//
// TQORDbBaseNumericEdit keeps the number beside the text and owns the keys that matter for
// numbers: "+" and "-" toggle the sign (or the shown "+"), the decimal separator is accepted once,
// digits beyond DecimalPlaces can be refused, and with ThousandSeparators = ssShownTyping the
// digits are regrouped after every key with the caret kept. Every format and parse call runs with
// the control's own separators and switches in force (TQORNumScope). TQORDbPosEdit and
// TQORDbIntEdit hold a 64-bit integer, TQORDbPosFloatEdit, TQORDbFloatEdit and TQORDbPercentEdit
// an Extended. TQORDbSciFloatEdit, TQORDbHexEdit and TQORDbIPEdit derive from the bounded base edit
// directly: their keys are filtered by ValidChars only.
//
//   auto* e = new qor::TQORDbFloatEdit(Form);
//   e->SetDataSource(Source); e->SetDataField("price");
//   e->SetThousandSeparators(qor::ssShownTyping);
#pragma once

#include "dbedit/DbEdit.h"
#include "dbnum/NumEditing.h"

#include <cstdint>

namespace qor {

/// Common base of the integer, float and percent edits.
class TQORDbBaseNumericEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbBaseNumericEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbBaseNumericEdit(vcl::TComponent* AOwner);

  // ---- value ------------------------------------------------------------------------------------
  /// Low 32 bits of the integer value.
  int32_t GetIntValue() const { return static_cast<int32_t>(FIntValue); }
  /// The integer value := V sign-extended.
  void SetIntValue(int32_t V) { SetInt64Value(V); }
  /// Low 32 bits of the integer value, unsigned.
  uint32_t GetLWordValue() const { return static_cast<uint32_t>(FIntValue); }
  /// The integer value := V zero-extended.
  void SetLWordValue(uint32_t V) { SetInt64Value(static_cast<int64_t>(V)); }
  int64_t GetInt64Value() const { return FIntValue; }
  void SetInt64Value(int64_t V);
  /// The float value as stored (no scaling).
  virtual long double GetFloatValue();
  virtual void SetFloatValue(long double V);
  int32_t AsInteger() const { return GetIntValue(); }
  void SetAsInteger(int32_t V) { SetIntValue(V); }
  uint32_t AsLongWord() const { return GetLWordValue(); }
  void SetAsLongWord(uint32_t V) { SetLWordValue(V); }
  int64_t AsInt64() const { return FIntValue; }
  void SetAsInt64(int64_t V) { SetInt64Value(V); }
  long double AsFloat() { return GetFloatValue(); }
  void SetAsFloat(long double V) { SetFloatValue(V); }

  // ---- display options --------------------------------------------------------------------------
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  bool ShowPosSign() const { return FShowPosSign; }
  void SetShowPosSign(bool V);
  bool UseSignToggling() const { return FUseSignToggling; }
  void SetUseSignToggling(bool V) { FUseSignToggling = V; }
  bool ZeroPad() const { return FZeroPad; }
  void SetZeroPad(bool V);
  TQORSeparatorStyle ThousandSeparators() const { return FThousandSeparators; }
  void SetThousandSeparators(TQORSeparatorStyle V);
  /// True exactly when ThousandSeparators is not ssNone; writing picks ssShown or ssNone.
  bool ShowThousandSeparators() const { return FThousandSeparators != ssNone; }
  void SetShowThousandSeparators(bool V) { SetThousandSeparators(V ? ssShown : ssNone); }
  bool CustomSeparators() const { return FCustomSeparators; }
  virtual void SetCustomSeparators(bool V);
  vcl::Char CustomThousands() const { return FCustomThousands; }
  virtual void SetCustomThousands(vcl::Char V);
  vcl::Char CustomDecimal() const { return FCustomDecimal; }
  virtual void SetCustomDecimal(vcl::Char V);
  /// The custom separators are written to the form file only while they are used.
  bool IsCustomSepStored() const { return FCustomSeparators; }
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t V);
  bool ForceDecimals() const { return FForceDecimals; }
  void SetForceDecimals(bool V) { FForceDecimals = V; }
  /// The separators in force for this control.
  vcl::Char ThousandsInForce() const;
  vcl::Char DecimalInForce() const;

  /// Regroups the typed digits with thousands separators, keeping the caret.
  virtual void DoThousands();
  /// Rebuilds ValidChars with the separators in force.
  virtual void UpdateValidChars();

protected:
  void KeyPress(vcl::Char& Key) override;
  void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
  /// The scope of one format (Formatting: with BlankWhenZero and ShowPosSign) or parse call.
  TQORNumScope Scope(bool Formatting) const;
  /// Leading zeroes and sign for a value of sign Sign, SetStrValue, and the font colour.
  void ShowNumber(const String& T, int Sign);
  /// The value's sign decides the font colour (the float value here; the integer edits override).
  virtual bool ValueIsNegative() const { return FFloatValue < 0; }
  /// The characters every member accepts: digits, "+", the thousands separator in force.
  vcl::TCharSet BaseValidChars() const;

  int64_t FIntValue = 0;
  long double FFloatValue = 0;
  TQORConvertMemo FMemo;

private:
  void SignKey(vcl::Char& Key);

  bool FBlankWhenZero = false;
  bool FShowPosSign = false;
  bool FUseSignToggling = true;
  bool FZeroPad = false;
  TQORSeparatorStyle FThousandSeparators = ssNone;
  bool FCustomSeparators = false;
  vcl::Char FCustomThousands = 0;
  vcl::Char FCustomDecimal = 0;
  uint8_t FDecimalPlaces = 4;
  bool FForceDecimals = false;
};

/// Non-negative integer edit on an integer field.
class TQORDbPosEdit : public TQORDbBaseNumericEdit {
  VCL_CLASS(TQORDbPosEdit, TQORDbBaseNumericEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbPosEdit(vcl::TComponent* AOwner);

  int32_t BoundLower() const { return FBoundLower; }
  void SetBoundLower(int32_t V) { FBoundLower = V; }
  int32_t BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(int32_t V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void UpdateValidChars() override;

protected:
  bool ValueIsNegative() const override { return FIntValue < 0; }

private:
  int32_t FBoundLower = 0;
  int32_t FBoundUpper = 0;
};

/// Signed integer edit: as TQORDbPosEdit with "-" accepted.
class TQORDbIntEdit : public TQORDbPosEdit {
  VCL_CLASS(TQORDbIntEdit, TQORDbPosEdit)

public:
  explicit TQORDbIntEdit(vcl::TComponent* AOwner);
  void UpdateValidChars() override;
};

/// Non-negative float edit with a display scale, fixed decimals and full accuracy.
class TQORDbPosFloatEdit : public TQORDbBaseNumericEdit {
  VCL_CLASS(TQORDbPosFloatEdit, TQORDbBaseNumericEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbPosFloatEdit(vcl::TComponent* AOwner);

  /// The stored value = the shown value × Scale.
  long double Scale() const { return FScale; }
  void SetScale(long double X);
  /// The shown value (stored value / Scale; 0 when Scale is zero).
  long double GetScaledFloat() const;
  void SetScaledFloat(long double X);
  /// As SetScaledFloat without re-rendering.
  void SetScaledFloat2(long double X);
  bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
  void SetTrimTrailingZeroes(bool V);
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool V);
  long double BoundLower() const { return FBoundLower; }
  void SetBoundLower(long double V) { FBoundLower = V; }
  long double BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(long double V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void UpdateValidChars() override;

private:
  long double FScale = 1;
  bool FTrimTrailingZeroes = false;
  bool FFullAccuracy = false;
  long double FBoundLower = 0;
  long double FBoundUpper = 0;
};

/// Signed float edit: as TQORDbPosFloatEdit with "-" accepted.
class TQORDbFloatEdit : public TQORDbPosFloatEdit {
  VCL_CLASS(TQORDbFloatEdit, TQORDbPosFloatEdit)

public:
  explicit TQORDbFloatEdit(vcl::TComponent* AOwner);
  void UpdateValidChars() override;
};

/// Percentage of a field holding the fraction (Scaled) or the percentage itself.
class TQORDbPercentEdit : public TQORDbBaseNumericEdit {
  VCL_CLASS(TQORDbPercentEdit, TQORDbBaseNumericEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbPercentEdit(vcl::TComponent* AOwner);

  /// The percentage as shown (12.5 for 12.5 %).
  long double GetPercentValue();
  void SetPercentValue(long double V);
  long double AsPercent() { return GetPercentValue(); }
  void SetAsPercent(long double V) { SetPercentValue(V); }
  /// The field's value: the percentage / 100 when Scaled.
  long double GetFloatValue() override;
  void SetFloatValue(long double V) override;
  bool Scaled() const { return FScaled; }
  void SetScaled(bool V);
  bool ShowPercent() const { return FShowPercent; }
  void SetShowPercent(bool V);
  bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
  void SetTrimTrailingZeroes(bool V);
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool V);
  long double BoundLower() const { return FBoundLower; }
  void SetBoundLower(long double V) { FBoundLower = V; }
  long double BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(long double V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void UpdateValidChars() override;

private:
  bool FScaled = true;
  bool FShowPercent = false;
  bool FTrimTrailingZeroes = false;
  bool FFullAccuracy = false;
  long double FBoundLower = 0;
  long double FBoundUpper = 0;
};

/// Float edit in scientific notation, or fixed notation inside a magnitude window.
class TQORDbSciFloatEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbSciFloatEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbSciFloatEdit(vcl::TComponent* AOwner);

  long double GetFloatValue() const { return FFloatValue; }
  void SetFloatValue(long double X);
  long double AsFloat() const { return FFloatValue; }
  void SetAsFloat(long double X) { SetFloatValue(X); }
  long double Scale() const { return FScale; }
  void SetScale(long double X);
  long double GetScaledFloat() const;
  void SetScaledFloat(long double X);
  void SetScaledFloat2(long double X);
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimals(uint8_t V);
  bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
  void SetTrimTrailingZeroes(bool V);
  bool SciRange() const { return FSciRange; }
  void SetSciRange(bool V);
  long double SciMin() const { return FSciMin; }
  void SetSciMin(long double X);
  long double SciMax() const { return FSciMax; }
  void SetSciMax(long double X);
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool V);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  long double BoundLower() const { return FBoundLower; }
  void SetBoundLower(long double V) { FBoundLower = V; }
  long double BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(long double V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

private:
  TQORConvertMemo FMemo;
  long double FFloatValue = 0;
  long double FScale = 1;
  uint8_t FDecimalPlaces = 4;
  bool FTrimTrailingZeroes = false;
  bool FSciRange = false;
  long double FSciMin = 0.0001L;
  long double FSciMax = 1000000.0L;
  bool FFullAccuracy = false;
  bool FBlankWhenZero = false;
  long double FBoundLower = 0;
  long double FBoundUpper = 0;
};

/// Common part of the hex and IP edits: an unsigned 32-bit value in an integer field.
class TQORDbLWordEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbLWordEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbLWordEdit(vcl::TComponent* AOwner);

  /// Converts the text first, then answers the value.
  uint32_t AsLongWord() const;
  void SetLongWord(uint32_t V);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  uint32_t LowerBound() const { return FLower; }
  uint32_t UpperBound() const { return FUpper; }
  /// The bounds in the control's own text form.
  String BoundLower() const { return Render(FLower); }
  void SetBoundLower(const String& V) { FLower = Parse(V); }
  String BoundUpper() const { return Render(FUpper); }
  void SetBoundUpper(const String& V) { FUpper = Parse(V); }

  void SetDataField(const String& Value) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

protected:
  /// The value as shown (no padding rule: the bound form).
  virtual String Render(uint32_t V) const = 0;
  /// Reads a bound text; raises EConvertError for text that is not one.
  virtual uint32_t Parse(const String& S) const = 0;
  /// The shown text of the value.
  virtual String Shown(uint32_t V) const = 0;
  /// Reads the typed text while converting.
  virtual uint32_t ParseTyped(const String& S) = 0;

  uint32_t FValue = 0;
  uint32_t FLower = 0;
  uint32_t FUpper = 0xFFFFFFFFu;

private:
  bool FBlankWhenZero = false;
};

/// Unsigned 32-bit value shown as hexadecimal digits.
class TQORDbHexEdit : public TQORDbLWordEdit {
  VCL_CLASS(TQORDbHexEdit, TQORDbLWordEdit)

public:
  explicit TQORDbHexEdit(vcl::TComponent* AOwner);
  bool ZeroPad() const { return FZeroPad; }
  void SetZeroPad(bool V);

protected:
  String Render(uint32_t V) const override;
  uint32_t Parse(const String& S) const override;
  String Shown(uint32_t V) const override;
  uint32_t ParseTyped(const String& S) override;

private:
  bool FZeroPad = true;
};

/// Unsigned 32-bit value shown as a dotted IPv4 address.
class TQORDbIPEdit : public TQORDbLWordEdit {
  VCL_CLASS(TQORDbIPEdit, TQORDbLWordEdit)

public:
  explicit TQORDbIPEdit(vcl::TComponent* AOwner);

protected:
  String Render(uint32_t V) const override;
  uint32_t Parse(const String& S) const override;
  String Shown(uint32_t V) const override;
  uint32_t ParseTyped(const String& S) override;
};

} // namespace qor
