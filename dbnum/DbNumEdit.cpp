// The data-aware number edits: the numeric base with its key rules, the integer, float, percent,
// scientific, hex and IP edits.
//
// The order of the steps inside the key handlers and the value writers is what keeps loading a
// record from editing the dataset (the data-change guard), and what lets a sign key work on the
// value rather than on the text; the blocks below say why where it is not obvious.
#include "dbnum/DbNumEdit.h"

#include "base/QORMath.h"
#include "dbnum/NumEditing.h"

#include <cmath>

namespace qor {

using namespace vcl;

namespace {

int SignOf(long double X) { return X < 0 ? -1 : (X > 0 ? 1 : 0); }
int SignOf(int64_t X) { return X < 0 ? -1 : (X > 0 ? 1 : 0); }

/// The float formatter chosen by grouping and trimming.
String FormatFloat(long double X, int Decimals, bool Grouped, bool Trim) {
  if (Grouped) return Trim ? Float2CEStr2(X, Decimals) : Float2CEStr(X, Decimals);
  return Trim ? Float2EStr2(X, Decimals) : Float2EStr(X, Decimals);
}

/// Keys that end KeyUp before the thousands are regrouped: they move on or browse.
bool IsMoveKey(Word Key) {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

} // namespace

// ---- TQORDbBaseNumericEdit ----------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbBaseNumericEdit, TQORDbBaseEdit)
void TQORDbBaseNumericEdit::DeclareProperties(TPropertyTable<TQORDbBaseNumericEdit>& P) {
  using C = TQORDbBaseNumericEdit;
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
  P.Add("ShowPosSign", &C::ShowPosSign, &C::SetShowPosSign).Default(false);
  P.Add("ThousandSeparators", &C::ThousandSeparators, &C::SetThousandSeparators).Default(ssNone);
  P.Add("ShowThousandSeparators", &C::ShowThousandSeparators, &C::SetShowThousandSeparators).Stored(false);
  P.Add("UseSignToggling", &C::UseSignToggling, &C::SetUseSignToggling).Default(true);
  P.Add("ZeroPad", &C::ZeroPad, &C::SetZeroPad).Default(false);
}

TQORDbBaseNumericEdit::TQORDbBaseNumericEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  FCustomThousands = ThousandSeparator;
  FCustomDecimal = DecimalSeparator;
}

Char TQORDbBaseNumericEdit::ThousandsInForce() const { return FCustomSeparators ? FCustomThousands : ThousandSeparator; }
Char TQORDbBaseNumericEdit::DecimalInForce() const { return FCustomSeparators ? FCustomDecimal : DecimalSeparator; }

TQORNumScope TQORDbBaseNumericEdit::Scope(bool Formatting) const {
  if (Formatting)
    return TQORNumScope(FCustomSeparators, FCustomThousands, FCustomDecimal, FBlankWhenZero, FShowPosSign);
  return TQORNumScope(FCustomSeparators, FCustomThousands, FCustomDecimal);
}

TCharSet TQORDbBaseNumericEdit::BaseValidChars() const {
  TCharSet s = TCharSet::Range(U'0', U'9');
  s.Include(U'+');
  s.Include(ThousandsInForce());
  return s;
}

void TQORDbBaseNumericEdit::UpdateValidChars() { SetValidChars(BaseValidChars()); }

void TQORDbBaseNumericEdit::SetInt64Value(int64_t V) { TQORNumEditing::Write(*this, FIntValue, V, true); }

long double TQORDbBaseNumericEdit::GetFloatValue() { return FFloatValue; }

void TQORDbBaseNumericEdit::SetFloatValue(long double V) { TQORNumEditing::Write(*this, FFloatValue, V, true); }

void TQORDbBaseNumericEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetShowPosSign(bool V) {
  if (V == FShowPosSign) return;
  FShowPosSign = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetZeroPad(bool V) {
  if (V == FZeroPad) return;
  FZeroPad = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetDecimalPlaces(uint8_t V) {
  if (V == FDecimalPlaces) return;
  FDecimalPlaces = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetThousandSeparators(TQORSeparatorStyle V) {
  if (V == FThousandSeparators) return;
  FThousandSeparators = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetCustomSeparators(bool V) {
  if (V == FCustomSeparators) return;
  FCustomSeparators = V;
  UpdateValidChars();
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetCustomThousands(Char V) {
  if (V == FCustomThousands) return;
  FCustomThousands = V;
  UpdateValidChars();
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::SetCustomDecimal(Char V) {
  if (V == FCustomDecimal) return;
  FCustomDecimal = V;
  UpdateValidChars();
  TQORNumEditing::Redisplay(*this);
}

void TQORDbBaseNumericEdit::ShowNumber(const String& T, int Sign) {
  String text = T;
  const int width = GetMaxLength();
  // A blank zero stays blank: padding it would show a number the control was told to hide.
  if (FZeroPad && width > 0 && !text.empty()) text = QORZeroPadded(text, Sign, FShowPosSign, width);
  TQORNumEditing::ShowRendered(*this, text);
  TQORNumEditing::SignColour(*this, ValueIsNegative());
}

void TQORDbBaseNumericEdit::KeyPress(Char& Key) {
  TQORNumScope scope = Scope(false);
  if (OnKeyPress()) OnKeyPress()(this, Key);
  TQORNumEditing::NumPadDecimal(*this, Key);
  if (Key != 0 && !FValidChars.Empty() && FValidChars.Contains(Key)) {
    if (Key == U'+' || Key == U'-') {
      SignKey(Key);
    } else if (Key == DecimalSeparator) {
      TQORNumEditing::DecimalKey(*this, Key);
    } else if (Key >= U'0' && Key <= U'9' && FForceDecimals) {
      // The caret at or behind the separator, with every forced decimal typed already.
      const String s = GetStrValue();
      const int p = QORPosCh(DecimalSeparator, s);
      if (p > 0 && p <= SelStart() && static_cast<int>(Length(RightAfterStr(s, p))) >= FDecimalPlaces) Key = 0;
    }
  }
  TQORDbBaseEdit::KeyPress(Key);
}

void TQORDbBaseNumericEdit::SignKey(Char& Key) {
  if (TQORNumEditing::RefuseReadOnlyKey(*this, Key)) return;
  const bool plus = Key == U'+';
  if (plus && FUseSignToggling) SetShowPosSign(!FShowPosSign);
  TQORNumEditing::ClearForKey(*this);
  const String before = GetStrValue();
  const int caret = SelStart();
  if (!before.empty()) {
    try {
      Convert2Value();
    } catch (const Exception&) {
      // A text on its way to a number keeps the last good value; the sign works on that.
    }
    // The sign works on the value; DisplayText then shows (and marks) the new text.
    if (plus) {
      if (FIntValue < 0) FIntValue = -FIntValue;
      if (FFloatValue < 0) FFloatValue = -FFloatValue;
    } else {
      if (FUseSignToggling || FIntValue > 0) FIntValue = -FIntValue;
      if (FUseSignToggling || FFloatValue > 0) FFloatValue = -FFloatValue;
    }
    Key = 0;
    DisplayText();
    // The new text is assigned; the caret keeps its distance from the end, so the digits typed
    // next go where they were going (not in front of the sign).
    const int moved = caret + static_cast<int>(Length(Text())) - static_cast<int>(Length(before));
    SetSelStart(moved < 0 ? 0 : moved);
  } else if (plus && !FShowPosSign) {
    Key = 0;
  }
  SetModified(true);
}

void TQORDbBaseNumericEdit::KeyUp(Word& Key, TShiftState Shift) {
  TQORDbBaseEdit::KeyUp(Key, Shift);
  if (IsMoveKey(Key)) return;
  if (FThousandSeparators == ssShownTyping) DoThousands();
}

void TQORDbBaseNumericEdit::DoThousands() {
  TQORNumScope scope = Scope(false);
  TQORNumEditing::Regroup(*this);
}

// ---- TQORDbPosEdit / TQORDbIntEdit ---------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbPosEdit, TQORDbBaseNumericEdit)
void TQORDbPosEdit::DeclareProperties(TPropertyTable<TQORDbPosEdit>& P) {
  using C = TQORDbPosEdit;
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Default(0);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Default(0);
  P.Add("CustomSeparators", &C::CustomSeparators, &C::SetCustomSeparators).Default(false);
  P.Add("CustomThousands", &C::CustomThousands, &C::SetCustomThousands).Stored(&C::IsCustomSepStored);
}

TQORDbPosEdit::TQORDbPosEdit(TComponent* AOwner) : TQORDbBaseNumericEdit(AOwner) {
  TQORDbPosEdit::UpdateValidChars();
  FBoundLower = 0;
  FBoundUpper = 0;
  TQORDbPosEdit::DisplayText();
}

void TQORDbPosEdit::UpdateValidChars() { SetValidChars(BaseValidChars()); }

void TQORDbPosEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbPosEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsIntegerField,
                                                                 rsIntOnly());
}

void TQORDbPosEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsIntegerField, rsIntOnly());
}

void TQORDbPosEdit::Convert2Value() {
  if (FNull) {
    FIntValue = 0;
    return;
  }
  int64_t v;
  {
    TQORNumScope scope = Scope(false);
    v = Str2Int64(GetStrValue());
  }
  if (v == FIntValue) return;
  TQORNumEditing::MarkEdited(*this);
  FIntValue = v;
}

void TQORDbPosEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORNumScope scope = Scope(true);
    t = ShowThousandSeparators() ? Int2CEStr(FIntValue) : Int2EStr(FIntValue);
  }
  ShowNumber(t, SignOf(FIntValue));
}

void TQORDbPosEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  if (TField* f = Field()) {
    // The null flag comes straight from the field, also for required fields nobody filled.
    FNull = f->IsNull();
    FIntValue = FNull ? 0 : QORReadIntField(f);
    DisplayText();
  } else {
    SetStrValue(String());
  }
}

void TQORDbPosEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    QORWriteIntField(f, FIntValue);
}

void TQORDbPosEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  const uint8_t state = FIntValue < FBoundLower ? 1 : (FIntValue > FBoundUpper ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) {
    TQORNumScope scope(CustomSeparators(), CustomThousands(), CustomDecimal(), false, false);
    return Int2EStr(S == 1 ? FBoundLower : FBoundUpper);
  });
}

VCL_IMPLEMENT_CLASS(TQORDbIntEdit, TQORDbPosEdit)
VCL_NO_PROPERTIES(TQORDbIntEdit)

TQORDbIntEdit::TQORDbIntEdit(TComponent* AOwner) : TQORDbPosEdit(AOwner) { TQORDbIntEdit::UpdateValidChars(); }

void TQORDbIntEdit::UpdateValidChars() { SetValidChars(BaseValidChars() + TCharSet{U'-'}); }

// ---- TQORDbPosFloatEdit / TQORDbFloatEdit ------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbPosFloatEdit, TQORDbBaseNumericEdit)
void TQORDbPosFloatEdit::DeclareProperties(TPropertyTable<TQORDbPosFloatEdit>& P) {
  using C = TQORDbPosFloatEdit;
  P.Add("Scale", &C::Scale, &C::SetScale);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("TrimTrailingZeroes", &C::TrimTrailingZeroes, &C::SetTrimTrailingZeroes).Default(false);
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("ForceDecimals", &C::ForceDecimals, &C::SetForceDecimals).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
  P.Add("CustomSeparators", &C::CustomSeparators, &C::SetCustomSeparators).Default(false);
  P.Add("CustomThousands", &C::CustomThousands, &C::SetCustomThousands).Stored(&C::IsCustomSepStored);
  P.Add("CustomDecimal", &C::CustomDecimal, &C::SetCustomDecimal).Stored(&C::IsCustomSepStored);
}

TQORDbPosFloatEdit::TQORDbPosFloatEdit(TComponent* AOwner) : TQORDbBaseNumericEdit(AOwner) {
  TQORDbPosFloatEdit::UpdateValidChars();
  TQORDbPosFloatEdit::DisplayText();
}

void TQORDbPosFloatEdit::UpdateValidChars() { SetValidChars(BaseValidChars() + TCharSet{DecimalInForce()}); }

long double TQORDbPosFloatEdit::GetScaledFloat() const { return FloatIsZero(FScale) ? 0 : FFloatValue / FScale; }

void TQORDbPosFloatEdit::SetScaledFloat(long double X) { TQORNumEditing::Write(*this, FFloatValue, X * FScale, true); }

void TQORDbPosFloatEdit::SetScaledFloat2(long double X) {
  TQORNumEditing::Write(*this, FFloatValue, X * FScale, false);
}

void TQORDbPosFloatEdit::SetScale(long double X) {
  const long double s = QORFloatScale(X);
  if (s == FScale) return;
  FScale = s;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbPosFloatEdit::SetTrimTrailingZeroes(bool V) {
  if (V == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbPosFloatEdit::SetFullAccuracy(bool V) {
  if (V == FFullAccuracy) return;
  FFullAccuracy = V;
  // Leaving full accuracy takes the rounding of the shown text at once.
  if (!V) TQORNumEditing::ConvertShown(*this);
}

void TQORDbPosFloatEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbPosFloatEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsFloatField,
                                                                      rsFloatOnly());
}

void TQORDbPosFloatEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsFloatField, rsFloatOnly());
}

void TQORDbPosFloatEdit::Convert2Value() {
  if (FNull) {
    FFloatValue = 0;
    return;
  }
  TQORNumScope scope = Scope(false);
  const String text = GetStrValue();
  const uint32_t options = (FFullAccuracy ? 1u : 0u) | (ShowThousandSeparators() ? 2u : 0u) |
                           (static_cast<uint32_t>(DecimalPlaces()) << 8);
  if (FMemo.Matches(text, FFloatValue, FScale, options)) return;
  if (FFullAccuracy) {
    // The stored digits stay while the text is what the value shows.
    const String shown = ShowThousandSeparators() ? Float2CEStr(GetScaledFloat(), DecimalPlaces())
                                                  : Float2EStr(GetScaledFloat(), DecimalPlaces());
    if (text != shown) SetScaledFloat2(Str2Float(text));
  } else {
    SetScaledFloat2(Str2Float(text));
  }
  FMemo.Remember(text, FFloatValue, FScale, options);
}

void TQORDbPosFloatEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORNumScope scope = Scope(true);
    t = FormatFloat(GetScaledFloat(), DecimalPlaces(), ShowThousandSeparators(), FTrimTrailingZeroes);
  }
  ShowNumber(t, SignOf(FFloatValue));
}

void TQORDbPosFloatEdit::DataChange(TObject*) { TQORNumEditing::LoadFloat(*this, 1); }

void TQORDbPosFloatEdit::UpdateData(TObject*) { TQORNumEditing::StoreFloat(*this, 1); }

void TQORDbPosFloatEdit::DoBoundsValidation() { TQORNumEditing::FloatBounds(*this); }

VCL_IMPLEMENT_CLASS(TQORDbFloatEdit, TQORDbPosFloatEdit)
VCL_NO_PROPERTIES(TQORDbFloatEdit)

TQORDbFloatEdit::TQORDbFloatEdit(TComponent* AOwner) : TQORDbPosFloatEdit(AOwner) {
  SetFullAccuracy(false);
  TQORDbFloatEdit::UpdateValidChars();
  TQORDbFloatEdit::DisplayText();
}

void TQORDbFloatEdit::UpdateValidChars() {
  SetValidChars(BaseValidChars() + TCharSet{DecimalInForce(), U'-'});
}

// ---- TQORDbPercentEdit ----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbPercentEdit, TQORDbBaseNumericEdit)
void TQORDbPercentEdit::DeclareProperties(TPropertyTable<TQORDbPercentEdit>& P) {
  using C = TQORDbPercentEdit;
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(2));
  P.Add("TrimTrailingZeroes", &C::TrimTrailingZeroes, &C::SetTrimTrailingZeroes).Default(false);
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("ForceDecimals", &C::ForceDecimals, &C::SetForceDecimals).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
  P.Add("Scaled", &C::Scaled, &C::SetScaled).Default(true);
  P.Add("ShowPercent", &C::ShowPercent, &C::SetShowPercent).Default(false);
  P.Add("CustomSeparators", &C::CustomSeparators, &C::SetCustomSeparators).Default(false);
  P.Add("CustomThousands", &C::CustomThousands, &C::SetCustomThousands).Stored(&C::IsCustomSepStored);
  P.Add("CustomDecimal", &C::CustomDecimal, &C::SetCustomDecimal).Stored(&C::IsCustomSepStored);
}

TQORDbPercentEdit::TQORDbPercentEdit(TComponent* AOwner) : TQORDbBaseNumericEdit(AOwner) {
  TQORDbPercentEdit::UpdateValidChars();
  SetDecimalPlaces(2);
  TQORDbPercentEdit::DisplayText();
}

void TQORDbPercentEdit::UpdateValidChars() {
  SetValidChars(BaseValidChars() + TCharSet{DecimalInForce(), U'-', U'%'});
}

long double TQORDbPercentEdit::GetPercentValue() {
  TQORNumEditing::ConvertShown(*this);
  return FFloatValue;
}

void TQORDbPercentEdit::SetPercentValue(long double V) { TQORNumEditing::Write(*this, FFloatValue, V, true); }

long double TQORDbPercentEdit::GetFloatValue() {
  TQORNumEditing::ConvertShown(*this);
  return FScaled ? FFloatValue / 100 : FFloatValue;
}

void TQORDbPercentEdit::SetFloatValue(long double V) {
  TQORNumEditing::Write(*this, FFloatValue, FScaled ? V * 100 : V, true);
}

void TQORDbPercentEdit::SetScaled(bool V) {
  if (V == FScaled) return;
  FScaled = V;
  FFloatValue = V ? FFloatValue * 100 : FFloatValue / 100;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbPercentEdit::SetShowPercent(bool V) {
  if (V == FShowPercent) return;
  FShowPercent = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbPercentEdit::SetTrimTrailingZeroes(bool V) {
  if (V == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbPercentEdit::SetFullAccuracy(bool V) {
  if (V == FFullAccuracy) return;
  FFullAccuracy = V;
  if (!V) TQORNumEditing::ConvertShown(*this);
}

void TQORDbPercentEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbPercentEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsFloatField,
                                                                     rsFloatOnly());
}

void TQORDbPercentEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsFloatField, rsFloatOnly());
}

void TQORDbPercentEdit::Convert2Value() {
  if (FNull) {
    FFloatValue = 0;
    return;
  }
  TQORNumScope scope = Scope(false);
  const String text = GetStrValue();
  if (FMemo.Matches(text, FFloatValue, 1, 0)) return;
  // The shown text may end in "%": the parser reads it back.
  const long double v = Str2Float(text);
  if (v != FFloatValue) {
    TQORNumEditing::MarkEdited(*this);
    FFloatValue = v;
  }
  FMemo.Remember(text, FFloatValue, 1, 0);
}

void TQORDbPercentEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORNumScope scope = Scope(true);
    t = FormatFloat(FFloatValue, DecimalPlaces(), ShowThousandSeparators(), FTrimTrailingZeroes);
  }
  if (FShowPercent && !t.empty()) t += "%";
  ShowNumber(t, SignOf(FFloatValue));
}

void TQORDbPercentEdit::DataChange(TObject*) { TQORNumEditing::LoadFloat(*this, FScaled ? 100 : 1); }

void TQORDbPercentEdit::UpdateData(TObject*) { TQORNumEditing::StoreFloat(*this, FScaled ? 100 : 1); }

void TQORDbPercentEdit::DoBoundsValidation() { TQORNumEditing::FloatBounds(*this); }

// ---- TQORDbSciFloatEdit -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbSciFloatEdit, TQORDbBaseEdit)
void TQORDbSciFloatEdit::DeclareProperties(TPropertyTable<TQORDbSciFloatEdit>& P) {
  using C = TQORDbSciFloatEdit;
  P.Add("Scale", &C::Scale, &C::SetScale);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimals).Default(uint8_t(4));
  P.Add("TrimTrailingZeroes", &C::TrimTrailingZeroes, &C::SetTrimTrailingZeroes).Default(false);
  P.Add("SciRange", &C::SciRange, &C::SetSciRange).Default(false);
  P.Add("SciMin", &C::SciMin, &C::SetSciMin);
  P.Add("SciMax", &C::SciMax, &C::SetSciMax);
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
}

TQORDbSciFloatEdit::TQORDbSciFloatEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  TCharSet chars = TCharSet::Range(U'0', U'9');
  for (Char c : {U'+', U'-', U'E', U'e', ThousandSeparator, DecimalSeparator}) chars.Include(c);
  SetValidChars(chars);
  TQORDbSciFloatEdit::DisplayText();
}

void TQORDbSciFloatEdit::SetFloatValue(long double X) { TQORNumEditing::Write(*this, FFloatValue, X, true); }

long double TQORDbSciFloatEdit::GetScaledFloat() const { return FloatIsZero(FScale) ? 0 : FFloatValue / FScale; }

void TQORDbSciFloatEdit::SetScaledFloat(long double X) { TQORNumEditing::Write(*this, FFloatValue, X * FScale, true); }

void TQORDbSciFloatEdit::SetScaledFloat2(long double X) {
  TQORNumEditing::Write(*this, FFloatValue, X * FScale, false);
}

void TQORDbSciFloatEdit::SetScale(long double X) {
  const long double s = QORFloatScale(X);
  if (s == FScale) return;
  FScale = s;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetDecimals(uint8_t V) {
  if (V == FDecimalPlaces) return;
  FDecimalPlaces = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetTrimTrailingZeroes(bool V) {
  if (V == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetSciRange(bool V) {
  if (V == FSciRange) return;
  FSciRange = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetSciMin(long double X) {
  if (SameFloat(X, FSciMin)) return;
  FSciMin = X;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetSciMax(long double X) {
  if (SameFloat(X, FSciMax)) return;
  FSciMax = X;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetFullAccuracy(bool V) {
  if (V == FFullAccuracy) return;
  FFullAccuracy = V;
  if (!V) TQORNumEditing::ConvertShown(*this);
}

void TQORDbSciFloatEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbSciFloatEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbSciFloatEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsFloatField,
                                                                      rsFloatOnly());
}

void TQORDbSciFloatEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsFloatField, rsFloatOnly());
}

void TQORDbSciFloatEdit::Convert2Value() {
  if (FNull) {
    FFloatValue = 0;
    return;
  }
  const String text = GetStrValue();
  const uint32_t options = (FFullAccuracy ? 1u : 0u) | (static_cast<uint32_t>(FDecimalPlaces) << 8);
  if (FMemo.Matches(text, FFloatValue, FScale, options)) return;
  // Full accuracy compares with the scientific text even when the value shows in fixed form.
  if (!(FFullAccuracy && SciFloat2EStr(GetScaledFloat(), FDecimalPlaces) == text)) SetScaledFloat2(Str2Float(text));
  FMemo.Remember(text, FFloatValue, FScale, options);
}

void TQORDbSciFloatEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORFormatSaver saver;
    saver.BlankWhenZero(FBlankWhenZero);
    const long double x = GetScaledFloat();
    // The window is judged in Extended, the precision of the value and of the limits: 0.0001 read
    // from a float field is a little above the default SciMin, so it is inside the window.
    const long double a = std::fabs(x);
    const bool scientific = !FSciRange || ((a <= FSciMin || a >= FSciMax) && !FloatIsZero(a));
    if (scientific)
      t = FTrimTrailingZeroes ? SciFloat2EStr2(x, FDecimalPlaces) : SciFloat2EStr(x, FDecimalPlaces);
    else
      t = FTrimTrailingZeroes ? Float2EStr2(x, FDecimalPlaces) : Float2EStr(x, FDecimalPlaces);
  }
  TQORNumEditing::ShowRendered(*this, t);
  TQORNumEditing::SignColour(*this, FFloatValue < 0);
}

void TQORDbSciFloatEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  if (TField* f = Field()) {
    FNull = f->IsNull();
    FFloatValue = FNull ? 0 : static_cast<long double>(f->AsFloat());
    DisplayText();
  } else {
    SetStrValue(String());
  }
}

void TQORDbSciFloatEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    f->SetAsFloat(static_cast<double>(FFloatValue));
}

void TQORDbSciFloatEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  const uint8_t state = FFloatValue < FBoundLower ? 1 : (!(FFloatValue <= FBoundUpper) ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) {
    TQORFormatSaver saver;
    saver.BlankWhenZero(false).NumPosSign(false);
    return Float2EStr(S == 1 ? FBoundLower : FBoundUpper, FDecimalPlaces);
  });
}

// ---- TQORDbLWordEdit, TQORDbHexEdit, TQORDbIPEdit ---------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbLWordEdit, TQORDbBaseEdit)
void TQORDbLWordEdit::DeclareProperties(TPropertyTable<TQORDbLWordEdit>& P) {
  using C = TQORDbLWordEdit;
  P.Add("AsLongWord", &C::AsLongWord, &C::SetLongWord).Default(0u);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
}

TQORDbLWordEdit::TQORDbLWordEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {}

uint32_t TQORDbLWordEdit::AsLongWord() const {
  // Reading converts the text first, so a value typed but not yet left is answered.
  TQORNumEditing::ConvertShown(*const_cast<TQORDbLWordEdit*>(this));
  return FValue;
}

void TQORDbLWordEdit::SetLongWord(uint32_t V) { TQORNumEditing::Write(*this, FValue, V, true); }

void TQORDbLWordEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  TQORNumEditing::Redisplay(*this);
}

void TQORDbLWordEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbLWordEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsIntegerField,
                                                                   rsIntOnly());
}

void TQORDbLWordEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  CheckFieldType(&TQORDbBaseEdit::IsIntegerField, rsIntOnly());
}

void TQORDbLWordEdit::Convert2Value() {
  if (FNull) {
    FValue = 0;
    return;
  }
  const uint32_t v = ParseTyped(GetStrValue());
  if (v == FValue) return;
  TQORNumEditing::MarkEdited(*this);
  FValue = v;
}

void TQORDbLWordEdit::DisplayText() {
  if (TQORNumEditing::ShowUnbound(*this)) return;
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  String t;
  {
    TQORFormatSaver saver;
    saver.BlankWhenZero(FBlankWhenZero);
    t = Shown(FValue);
  }
  TQORNumEditing::ShowRendered(*this, t);
}

void TQORDbLWordEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  if (TField* f = Field()) {
    FNull = f->IsNull();
    FValue = FNull ? 0 : QORReadLWordField(f);
    DisplayText();
  } else {
    SetStrValue(String());
  }
}

void TQORDbLWordEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else
    QORWriteLWordField(f, FValue);
}

void TQORDbLWordEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  // Unsigned comparison: addresses from 128.0.0.0 up are above the others.
  const uint8_t state = FValue < FLower ? 1 : (FValue > FUpper ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) { return Render(S == 1 ? FLower : FUpper); });
}

VCL_IMPLEMENT_CLASS(TQORDbHexEdit, TQORDbLWordEdit)
void TQORDbHexEdit::DeclareProperties(TPropertyTable<TQORDbHexEdit>& P) {
  using C = TQORDbHexEdit;
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Default(String("00000000"));
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Default(String("FFFFFFFF"));
  P.Add("ZeroPad", &C::ZeroPad, &C::SetZeroPad).Default(true);
  P.Add("MaxLength", &C::MaxLengthProp, &C::SetMaxLength).Default(8);
}

TQORDbHexEdit::TQORDbHexEdit(TComponent* AOwner) : TQORDbLWordEdit(AOwner) {
  SetValidChars(TCharSet::Range(U'0', U'9') + TCharSet::Range(U'A', U'F') + TCharSet::Range(U'a', U'f'));
  SetMaxLength(8);
  TQORDbLWordEdit::DisplayText();
}

void TQORDbHexEdit::SetZeroPad(bool V) {
  if (V == FZeroPad) return;
  FZeroPad = V;
  TQORNumEditing::Redisplay(*this);
}

String TQORDbHexEdit::Render(uint32_t V) const { return Int2ZHex(V, 8); }
uint32_t TQORDbHexEdit::Parse(const String& S) const { return Hex2LWord(S); }
uint32_t TQORDbHexEdit::ParseTyped(const String& S) { return Hex2LWord(S); }

String TQORDbHexEdit::Shown(uint32_t V) const {
  const int width = TCustomEdit::MaxLength();
  return FZeroPad && width > 0 ? Int2ZHex(V, width) : Int2EHex(V);
}

VCL_IMPLEMENT_CLASS(TQORDbIPEdit, TQORDbLWordEdit)
void TQORDbIPEdit::DeclareProperties(TPropertyTable<TQORDbIPEdit>& P) {
  using C = TQORDbIPEdit;
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Default(String("0.0.0.0"));
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Default(String("255.255.255.255"));
  P.Add("IgnoreConvertError", &C::IgnoreConvertError, &C::SetIgnoreConvertError).Default(false);
  P.Add("OnConvertError", &C::OnConvertError, &C::SetOnConvertError);
}

TQORDbIPEdit::TQORDbIPEdit(TComponent* AOwner) : TQORDbLWordEdit(AOwner) {
  SetValidChars(TCharSet::Range(U'0', U'9') + TCharSet{U'.'});
  TQORDbLWordEdit::DisplayText();
}

String TQORDbIPEdit::Render(uint32_t V) const {
  TQORFormatSaver saver;
  saver.BlankWhenZero(false);
  return LWord2IPStr(V);
}

uint32_t TQORDbIPEdit::Parse(const String& S) const {
  // A bound is set in code or read from a form: a text that is not an address is an error.
  TQORValueSaver<bool> raise(QORRaiseIPError, true);
  return IPStr2LWord(S);
}

String TQORDbIPEdit::Shown(uint32_t V) const { return LWord2IPStr(V); }

uint32_t TQORDbIPEdit::ParseTyped(const String& S) {
  // Only the exit conversion raises; while typing a partial address converts quietly.
  TQORValueSaver<bool> raise(QORRaiseIPError, FExitValidation);
  try {
    return IPStr2LWord(S);
  } catch (const Exception&) {
    SetFocus();
    throw;
  }
}

} // namespace qor
