// The data-aware currency edits: the base with its format swap, scale, decimals and key rules,
// the edit on the library's 32-bit currency and the edit on the platform's Currency.
//
// The amount is formatted and parsed with the control's currency settings and separators in
// force for exactly one call (TQORNumScope over TQORFormatSaver), so a currency edit with its own
// symbol never leaks it into the rest of the program, also when the call raises.
#include "dbnum/DbCurrEdit.h"

#include "base/QORCurrency.h"
#include "base/QORMath.h"
#include "dbnum/NumEditing.h"

#include <cmath>

namespace qor {

using namespace vcl;

// ---- TQORDbBaseCurrEdit ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbBaseCurrEdit, TQORDbBaseEdit)
void TQORDbBaseCurrEdit::DeclareProperties(TPropertyTable<TQORDbBaseCurrEdit>& P) {
  using C = TQORDbBaseCurrEdit;
  P.Add("Scale", &C::Scale, &C::SetScale);
  // FormatType comes before the settings it governs, so a stored form loads them in that order.
  P.Add("FormatType", &C::FormatType, &C::SetFormatType).Default(cftNone);
  P.Add("CurrencyStr", &C::CurrencyStr, &C::SetCurrencyStr).Stored(&C::IsCurrencySettingStored);
  P.Add("CurrencyFormat", &C::CurrencyFormat, &C::SetCurrencyFormat).Stored(&C::IsCurrencySettingStored);
  P.Add("NegativeFormat", &C::NegativeFormat, &C::SetNegativeFormat).Stored(&C::IsCurrencySettingStored);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
  P.Add("ThousandSeparators", &C::ThousandSeparators, &C::SetThousandSeparators).Default(ssNone);
  P.Add("ShowThousandSeparators", &C::ShowThousandSeparators, &C::SetShowThousandSeparators).Stored(false);
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("CustomSeparators", &C::CustomSeparators, &C::SetCustomSeparators).Default(false);
  P.Add("CustomThousands", &C::CustomThousands, &C::SetCustomThousands).Stored(&C::IsCustomSepStored);
  P.Add("CustomDecimal", &C::CustomDecimal, &C::SetCustomDecimal).Stored(&C::IsCustomSepStored);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
}

TQORDbBaseCurrEdit::TQORDbBaseCurrEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  GetCurrencySettings(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
  FCustomThousands = ThousandSeparator;
  FCustomDecimal = DecimalSeparator;
}

void TQORDbBaseCurrEdit::ApplyFormat(TQORNumScope& Scope) const {
  TQORFormatSaver& s = Scope.Saver();
  switch (FFormatType) {
    case cftNone: s.UseCurrencySymbol(false); break;
    case cftSystem: s.UseCurrencySymbol(true); break;
    case cftCustom:
      s.Currency(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
      s.UseCurrencySymbol(true);
      break;
  }
}

String TQORDbBaseCurrEdit::BoundText(long double Bound) const {
  TQORNumScope scope(FCustomSeparators, FCustomThousands, FCustomDecimal);
  ApplyFormat(scope);
  scope.Saver().BlankWhenZero(false);
  return Currency2EStr(Bound, FDecimalPlaces);
}

long double TQORDbBaseCurrEdit::GetScaledFloat() const { return FloatIsZero(FScale) ? 0 : FFloatValue / FScale; }

void TQORDbBaseCurrEdit::SetScaledFloat(long double X) {
  const long double v = X * FScale;
  if (v != FFloatValue || FNull) SetFloatValue(v);
}

void TQORDbBaseCurrEdit::SetScaledFloat2(long double X) {
  const long double v = X * FScale;
  if (v != FFloatValue || FNull) SetFloatValue2(v);
}

void TQORDbBaseCurrEdit::SetFloatValue(long double X) { TQORNumEditing::Write(*this, FFloatValue, X, true); }

void TQORDbBaseCurrEdit::SetFloatValue2(long double X) { TQORNumEditing::Write(*this, FFloatValue, X, false); }

int64_t TQORDbBaseCurrEdit::GetInt64() {
  TQORNumEditing::ConvertShown(*this);
  const long double a = std::fabs(FFloatValue) + 0.5L / std::pow(10.0L, FMaxDecimals);
  const int64_t n = static_cast<int64_t>(std::trunc(a));
  return FFloatValue < 0 ? -n : n;
}

void TQORDbBaseCurrEdit::SetScale(long double X) {
  const long double s = std::fabs(X);
  if (FloatIsZero(s) || s == FScale) return;
  FScale = s;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetDecimals(uint8_t N) {
  if (N == FDecimalPlaces) return;
  // While a form loads, UseFloat may still follow; Loaded checks the loaded value.
  if (N > FMaxDecimals && !LoadingState()) {
    ErrorMsg(rsCannot() + Int2EStr(FMaxDecimals) + rsDecimalPlaces());
    return;
  }
  FDecimalPlaces = N;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::Loaded() {
  TQORDbBaseEdit::Loaded();
  if (FDecimalPlaces > FMaxDecimals) {
    ErrorMsg(rsCannot() + Int2EStr(FMaxDecimals) + rsDecimalPlaces());
    FDecimalPlaces = FMaxDecimals;
  }
  if (FFormatType != cftCustom) GetCurrencySettings(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
  DisplayText();
}

void TQORDbBaseCurrEdit::SetFormatType(TQORCurrencyFormatType V) {
  if (V == FFormatType) return;
  FFormatType = V;
  GetCurrencySettings(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::RefuseCurrencySetting(const String& Warning) const {
  if (Designing()) WarningMsg(Warning);
}

void TQORDbBaseCurrEdit::SetCurrencyStr(const String& S) {
  const String t = Trim(S);
  if (t == FCurrencyStr) return;
  if (FFormatType != cftCustom && !LoadingState()) {
    RefuseCurrencySetting(rsCurrencyFormat1());
    return;
  }
  FCurrencyStr = t;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetCurrencyFormat(TCurrencyFormatType V) {
  if (V == FCurrencyFormat) return;
  if (FFormatType != cftCustom && !LoadingState()) {
    RefuseCurrencySetting(rsCurrencyFormat2());
    return;
  }
  FCurrencyFormat = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetNegativeFormat(TNegativeFormatType V) {
  if (V == FNegativeFormat) return;
  if (FFormatType != cftCustom && !LoadingState()) {
    RefuseCurrencySetting(rsCurrencyFormat3());
    return;
  }
  FNegativeFormat = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetFullAccuracy(bool V) {
  if (V == FFullAccuracy) return;
  FFullAccuracy = V;
  if (!V) TQORNumEditing::ConvertShown(*this);
}

void TQORDbBaseCurrEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetThousandSeparators(TQORSeparatorStyle V) {
  if (V == FThousandSeparators) return;
  FThousandSeparators = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetCustomSeparators(bool V) {
  if (V == FCustomSeparators) return;
  FCustomSeparators = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetCustomThousands(Char V) {
  if (V == FCustomThousands) return;
  FCustomThousands = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetCustomDecimal(Char V) {
  if (V == FCustomDecimal) return;
  FCustomDecimal = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseCurrEdit::SetBoundLower(long double X) { FBoundLower = X; }
void TQORDbBaseCurrEdit::SetBoundUpper(long double X) { FBoundUpper = X; }

void TQORDbBaseCurrEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORNumScope scope(FCustomSeparators, FCustomThousands, FCustomDecimal);
    ApplyFormat(scope);
    scope.Saver().BlankWhenZero(FBlankWhenZero);
    t = FThousandSeparators != ssNone ? Currency2CEStr(GetScaledFloat(), FDecimalPlaces)
                                      : Currency2EStr(GetScaledFloat(), FDecimalPlaces);
  }
  FRendered = t;
  FRenderedFor = FFloatValue;
  TQORNumEditing::ShowRendered(*this, t);
  TQORNumEditing::SignColour(*this, FFloatValue < 0);
}

void TQORDbBaseCurrEdit::Convert2Value() {
  if (FNull) {
    FFloatValue = 0;
    return;
  }
  TQORNumScope scope(FCustomSeparators, FCustomThousands, FCustomDecimal);
  if (FFormatType == cftCustom) scope.Saver().Currency(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
  const String text = GetStrValue();
  const uint32_t options = (FFullAccuracy ? 1u : 0u) | (static_cast<uint32_t>(FDecimalPlaces) << 8) |
                           (static_cast<uint32_t>(FFormatType) << 16);
  if (FMemo.Matches(text, FFloatValue, FScale, options)) return;
  // An amount whose text is unchanged is not an edit: the link is marked only for a new amount,
  // so leaving the control never writes a rounded value back (full accuracy keeps every digit,
  // otherwise the value takes the shown rounding without touching the record). The text this
  // control rendered for this very value is unchanged without formatting it again.
  const bool rendered = text == FRendered && FFloatValue == FRenderedFor;
  if (rendered && FFullAccuracy) {
    FMemo.Remember(text, FFloatValue, FScale, options);
    return;
  }
  const long double a = Str2Currency(text).ToExtended();
  const bool unchanged =
      rendered || Currency2EStr(a, FDecimalPlaces) == Currency2EStr(GetScaledFloat(), FDecimalPlaces);
  if (!unchanged) {
    SetScaledFloat2(a);
  } else if (!FFullAccuracy) {
    const bool guard = FDataChanging;
    FDataChanging = true;
    try {
      SetScaledFloat2(a);
    } catch (...) {
      FDataChanging = guard;
      throw;
    }
    FDataChanging = guard;
  }
  FMemo.Remember(text, FFloatValue, FScale, options);
}

void TQORDbBaseCurrEdit::KeyPress(Char& Key) {
  TQORNumScope scope(FCustomSeparators, FCustomThousands, FCustomDecimal);
  if (OnKeyPress()) OnKeyPress()(this, Key);
  TQORNumEditing::NumPadDecimal(*this, Key);
  if (Key != 0 && Key == DecimalSeparator && FValidChars.Contains(Key)) TQORNumEditing::DecimalKey(*this, Key);
  TQORDbBaseEdit::KeyPress(Key);
}

void TQORDbBaseCurrEdit::KeyUp(Word& Key, TShiftState Shift) {
  TQORDbBaseEdit::KeyUp(Key, Shift);
  if (FThousandSeparators == ssShownTyping) DoThousands();
}

void TQORDbBaseCurrEdit::DoThousands() {
  TQORNumScope scope(FCustomSeparators, FCustomThousands, FCustomDecimal);
  TQORNumEditing::Regroup(*this);
}

// ---- TQORDbCurrEdit ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbCurrEdit, TQORDbBaseCurrEdit)
void TQORDbCurrEdit::DeclareProperties(TPropertyTable<TQORDbCurrEdit>& P) {
  using C = TQORDbCurrEdit;
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimals).Default(uint8_t(2));
}

TQORDbCurrEdit::TQORDbCurrEdit(TComponent* AOwner) : TQORDbBaseCurrEdit(AOwner) {
  FMaxDecimals = 2;
  FDecimalPlaces = 2;
  TQORDbCurrEdit::DisplayText();
}

void TQORDbCurrEdit::StoreFloat(long double X, bool Display) {
  if (X == FFloatValue && !FNull) return;
  // The 32-bit amount is computed first: a value it cannot hold raises before anything changes.
  const TQORCurrency c = Float2QORCurrency(X);
  // Editing starts first: from browse state it reloads the record (and the value) it edits.
  TQORNumEditing::MarkEdited(*this);
  FFloatValue = X;
  SetNull(false);
  FCurrency = c;
  if (Display) DisplayText();
}

void TQORDbCurrEdit::SetFloatValue(long double X) { StoreFloat(X, true); }
void TQORDbCurrEdit::SetFloatValue2(long double X) { StoreFloat(X, false); }

void TQORDbCurrEdit::SetCurrencyValue(TQORCurrency C) {
  if (C == FCurrency && !FNull) return;
  TQORNumEditing::MarkEdited(*this);
  FCurrency = C;
  SetNull(false);
  FFloatValue = Currency2Float(C);
  DisplayText();
}

TQORCurrency TQORDbCurrEdit::GetScaledCurrency() const {
  if (FloatIsZero(FScale)) return TQORCurrency(0);
  return Float2QORCurrency(FFloatValue / FScale);
}

void TQORDbCurrEdit::SetScaledCurrency(TQORCurrency C) {
  const long double v = Currency2Float(C) * FScale;
  if (v != FFloatValue || FNull) SetFloatValue(v);
}

void TQORDbCurrEdit::SetBoundLower(long double X) {
  if (X == FBoundLower) return;
  FLowerCurr = Float2QORCurrency(X);
  FBoundLower = X;
}

void TQORDbCurrEdit::SetBoundUpper(long double X) {
  if (X == FBoundUpper) return;
  FUpperCurr = Float2QORCurrency(X);
  FBoundUpper = X;
}

void TQORDbCurrEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbCurrEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsQORCurrencyField,
                                                                  rs32IntOnly());
}

void TQORDbCurrEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsQORCurrencyField, rs32IntOnly());
}

void TQORDbCurrEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  if (TField* f = Field()) {
    FNull = f->IsNull();
    FCurrency = TQORCurrency(FNull ? 0 : f->AsInteger());
    FFloatValue = Currency2Float(FCurrency);
    DisplayText();
  } else {
    SetStrValue(String());
  }
}

void TQORDbCurrEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    f->SetAsInteger(FCurrency.Raw());
}

void TQORDbCurrEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  const uint8_t state = FCurrency < FLowerCurr ? 1 : (FCurrency > FUpperCurr ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state,
                               [this](uint8_t S) { return BoundText(S == 1 ? FBoundLower : FBoundUpper); });
}

// ---- TQORDbCurrencyEdit ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbCurrencyEdit, TQORDbBaseCurrEdit)
void TQORDbCurrencyEdit::DeclareProperties(TPropertyTable<TQORDbCurrencyEdit>& P) {
  using C = TQORDbCurrencyEdit;
  // UseFloat first: it sets the limit DecimalPlaces is checked against.
  P.Add("UseFloat", &C::UseFloat, &C::SetUseFloat).Default(false);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimals).Default(uint8_t(2));
}

TQORDbCurrencyEdit::TQORDbCurrencyEdit(TComponent* AOwner) : TQORDbBaseCurrEdit(AOwner) {
  FMaxDecimals = 4;
  FDecimalPlaces = 2;
  TQORDbCurrencyEdit::DisplayText();
}

void TQORDbCurrencyEdit::StoreFloat(long double X, bool Display) {
  if (X == FFloatValue && !FNull) return;
  const Currency c = Currency::FromExtended(X);
  TQORNumEditing::MarkEdited(*this);
  FFloatValue = X;
  SetNull(false);
  FCurrency = c;
  if (Display) DisplayText();
}

void TQORDbCurrencyEdit::SetFloatValue(long double X) { StoreFloat(X, true); }
void TQORDbCurrencyEdit::SetFloatValue2(long double X) { StoreFloat(X, false); }

void TQORDbCurrencyEdit::SetCurrencyValue(Currency C) {
  if (C.ToExtended() == FFloatValue && !FNull) return;
  TQORNumEditing::MarkEdited(*this);
  FCurrency = C;
  SetNull(false);
  FFloatValue = C.ToExtended();
  DisplayText();
}

Currency TQORDbCurrencyEdit::GetScaledCurrency() const {
  if (FloatIsZero(FScale)) return Currency();
  return Currency::FromExtended(FFloatValue / FScale);
}

void TQORDbCurrencyEdit::SetScaledCurrency(Currency C) {
  const long double v = C.ToExtended() * FScale;
  if (v != FFloatValue || FNull) SetFloatValue(v);
}

void TQORDbCurrencyEdit::SetUseFloat(bool V) {
  if (V == FUseFloat) return;
  FUseFloat = V;
  FMaxDecimals = V ? 19 : 4;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbCurrencyEdit::SetBoundLower(long double X) {
  if (X == FBoundLower) return;
  FLowerCurr = Currency::FromExtended(X);
  FBoundLower = X;
}

void TQORDbCurrencyEdit::SetBoundUpper(long double X) {
  if (X == FBoundUpper) return;
  FUpperCurr = Currency::FromExtended(X);
  FBoundUpper = X;
}

void TQORDbCurrencyEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbCurrencyEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsCurrencyField,
                                                                      rsCurrencyOnly());
}

void TQORDbCurrencyEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsCurrencyField, rsCurrencyOnly());
}

void TQORDbCurrencyEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  if (TField* f = Field()) {
    FNull = f->IsNull();
    if (FUseFloat) {
      FFloatValue = FNull ? 0 : static_cast<long double>(f->AsFloat());
      FCurrency = Currency::FromExtended(FFloatValue);
    } else {
      FCurrency = FNull ? Currency() : f->AsCurrency();
      FFloatValue = FCurrency.ToExtended();
    }
    DisplayText();
  } else {
    SetStrValue(String());
  }
}

void TQORDbCurrencyEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull) {
    f->Clear();
  } else if (FUseFloat) {
    f->SetAsFloat(static_cast<double>(FFloatValue));
  } else {
    FCurrency = Currency::FromExtended(FFloatValue);
    f->SetAsCurrency(FCurrency);
  }
}

void TQORDbCurrencyEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  const uint8_t state = FLowerCurr > FCurrency ? 1 : (!(FCurrency <= FUpperCurr) ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state,
                               [this](uint8_t S) { return BoundText(S == 1 ? FBoundLower : FBoundUpper); });
}

} // namespace qor
