// The fraction edit: the three forms of its value, typing, display and the two kinds of field.
#include "dbnum/DbFractionEdit.h"

#include "base/QORConvert.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Locale.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbFractEdit, TQORDbBaseEdit)
void TQORDbFractEdit::DeclareProperties(TPropertyTable<TQORDbFractEdit>& P) {
  using C = TQORDbFractEdit;
  P.Add("DataFieldExpr", &C::DataFieldExpr, &C::SetDataFieldExpr).Default(false);
  P.Add("FractionDisplay", &C::FractionDisplay, &C::SetFractionDisplay).Default(fdFraction);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("DecimalsFract", &C::DecimalsFract, &C::SetDecimalsFract).Default(uint8_t(9));
  P.Add("TrimTrailingZeroes", &C::TrimTrailingZeroes, &C::SetTrimTrailingZeroes).Default(false);
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(true);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
}

TQORDbFractEdit::TQORDbFractEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  TCharSet chars = TCharSet::Range(U'0', U'9');
  for (Char c : {U' ', U'+', U'-', U'/', ThousandSeparator, DecimalSeparator}) chars.Include(c);
  SetValidChars(chars);
  FFraction = MakeMixedFraction(0, 1);
  FExpression = "0";
  FFloat = 0;
  TQORDbFractEdit::DisplayText();
}

// ---- the three forms ------------------------------------------------------------------------------

void TQORDbFractEdit::ConvertFloat() {
  const TQORMixedFraction f = Float2MixedFraction(FFloat, FDecimalsFract);
  FFraction = f;
  FExpression = Fraction2Str(f);
}

void TQORDbFractEdit::ConvertFraction() {
  FFloat = Fraction2Float(FFraction);
  FExpression = Fraction2Str(FFraction);
}

void TQORDbFractEdit::ConvertExpression() {
  const TQORMixedFraction f = Str2MixedFraction(FExpression);
  FFraction = f;
  FFloat = Fraction2Float(f);
}

void TQORDbFractEdit::Written() {
  FRaw = false;
  SetNull(false);
  DisplayText();
}

// ---- value --------------------------------------------------------------------------------------

long double TQORDbFractEdit::GetFloatValue() {
  Convert2Value();
  return FFloat;
}

String TQORDbFractEdit::GetExpression() {
  Convert2Value();
  return FExpression;
}

TQORMixedFraction TQORDbFractEdit::GetFraction() {
  Convert2Value();
  return FFraction;
}

void TQORDbFractEdit::SetFloatValue(long double X) {
  if (X == FFloat && !FNull && !FRaw) return;
  const TQORMixedFraction f = Float2MixedFraction(X, FDecimalsFract);  // raises before anything changes
  TQORNumEditing::MarkEdited(*this);
  FFloat = X;
  FFraction = f;
  FExpression = Fraction2Str(f);
  Written();
}

void TQORDbFractEdit::SetExpression(const String& S) {
  if (S == FExpression && !FNull && !FRaw) return;
  const TQORMixedFraction f = Str2MixedFraction(S);
  TQORNumEditing::MarkEdited(*this);
  FExpression = S;
  FFraction = f;
  FFloat = Fraction2Float(f);
  Written();
}

void TQORDbFractEdit::SetFraction(const TQORMixedFraction& F) {
  if (SameFraction(F, FFraction) && !FNull && !FRaw) return;
  const TQORMixedFraction f = FractionReduce(F);
  TQORNumEditing::MarkEdited(*this);
  FFraction = f;
  ConvertFraction();
  Written();
}

void TQORDbFractEdit::Add(const TQORMixedFraction& F) { SetFraction(FractionAdd(GetFraction(), F)); }
void TQORDbFractEdit::Subtract(const TQORMixedFraction& F) { SetFraction(FractionSubtract(GetFraction(), F)); }
void TQORDbFractEdit::Multiply(const TQORMixedFraction& F) { SetFraction(FractionMultiply(GetFraction(), F)); }
void TQORDbFractEdit::Divide(const TQORMixedFraction& F) { SetFraction(FractionDivide(GetFraction(), F)); }
void TQORDbFractEdit::Invert() { SetFraction(FractionInvert(GetFraction())); }
void TQORDbFractEdit::Reduce() { SetFraction(FractionReduce(GetFraction())); }

// ---- options ----------------------------------------------------------------------------------------

void TQORDbFractEdit::Redisplay() {
  // A display setting never edits the dataset nor marks the link.
  auto guard = TQORNumEditing::Guard(*this);
  DisplayText();
}

void TQORDbFractEdit::SetFractionDisplay(TQORFractionDisplay V) {
  if (V == FDisplay) return;
  FDisplay = V;
  Redisplay();
}

void TQORDbFractEdit::SetDecimalPlaces(uint8_t V) {
  if (V == FDecimalPlaces) return;
  FDecimalPlaces = V;
  Redisplay();
}

void TQORDbFractEdit::SetDecimalsFract(uint8_t V) {
  if (V == FDecimalsFract) return;
  FDecimalsFract = V;
  if (!FRaw) {
    try {
      ConvertFloat();
    } catch (const Exception&) {
      // A float that has no fraction at the new precision keeps its old one.
    }
  }
  Redisplay();
}

void TQORDbFractEdit::SetTrimTrailingZeroes(bool V) {
  if (V == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = V;
  Redisplay();
}

void TQORDbFractEdit::SetFullAccuracy(bool V) {
  if (V == FFullAccuracy) return;
  FFullAccuracy = V;
  if (!V) {
    FMemo = TQORConvertMemo();
    try {
      Convert2Value();
    } catch (const Exception&) {
      // The exit reports a text that does not convert.
    }
  }
}

void TQORDbFractEdit::SetDataFieldExpr(bool V) {
  if (V == FDataFieldExpr) return;
  FDataFieldExpr = V;
  // The value is read again in the new form.
  DataChange(this);
}

void TQORDbFractEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  Redisplay();
}

// ---- binding ------------------------------------------------------------------------------------

bool TQORDbFractEdit::FieldTest(const String& Name) const {
  return FDataFieldExpr ? IsStringField(Name) : IsFloatField(Name);
}

void TQORDbFractEdit::SetDataField(const String& Value) {
  if (FDataLink->Active() && !Value.empty() && !FieldTest(Value))
    throw EInvalidFieldType(WrongFieldTypeMessage(FDataFieldExpr ? rsStringOnly() : rsFloatOnly(), Value));
  TQORDbBaseEdit::SetDataField(Value);
}

void TQORDbFractEdit::ActiveChange(TObject* Sender) {
  TQORDbBaseEdit::ActiveChange(Sender);
  if (FDataLink->Active() && !DataField().empty() && FDataLink->DataSet() && FDataLink->DataSet()->Active() &&
      !FieldTest(DataField()))
    throw EInvalidFieldType(WrongFieldTypeMessage(FDataFieldExpr ? rsStringOnly() : rsFloatOnly(), DataField()));
}

void TQORDbFractEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  FRaw = false;
  TField* f = Field();
  if (!f) {
    SetStrValue(String());
    return;
  }
  FNull = f->IsNull();
  FFloat = 0;
  FFraction = MakeMixedFraction(0, 1);
  FExpression = FNull ? String() : String("0");
  if (!FNull) {
    try {
      if (FDataFieldExpr) {
        const String e = f->AsString();
        const TQORMixedFraction fr = Str2MixedFraction(e);
        FExpression = e;
        FFraction = fr;
        FFloat = Fraction2Float(fr);
      } else {
        const long double x = f->AsFloat();
        const TQORMixedFraction fr = Float2MixedFraction(x, FDecimalsFract);
        FFloat = x;
        FFraction = fr;
        FExpression = Fraction2Str(fr);
      }
    } catch (const Exception&) {
      // A stored value that is no fraction (or none the control can hold) is shown as stored.
      String shown;
      try {
        shown = f->DisplayText();
      } catch (const Exception&) {
        shown = f->Value().AsString();
      }
      FRaw = true;
      FMemo.Remember(shown, FFloat, 0, 1);
      TQORNumEditing::ShowRendered(*this, shown);
      return;
    }
  }
  DisplayText();
}

void TQORDbFractEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull)
    f->Clear();
  else if (FRaw)
    return;  // the stored value stays as it is
  else if (FDataFieldExpr)
    f->SetAsString(FExpression);
  else
    f->SetAsFloat(static_cast<double>(FFloat));
}

// ---- text ---------------------------------------------------------------------------------------

void TQORDbFractEdit::Convert2Value() {
  if (FNull) {
    FExpression = "0";
    FFloat = 0;
    FFraction = MakeMixedFraction(0, 1);
    return;
  }
  const String text = GetStrValue();
  if (FMemo.Matches(text, FFloat, 0, FRaw ? 1 : 0)) return;
  if (PosChar(DecimalSeparator, text) == 0) {
    // A fraction was typed: parsed first, so a text that is none changes nothing.
    const TQORMixedFraction f = Str2MixedFraction(text);
    FExpression = text;
    FFraction = f;
    FFloat = Fraction2Float(f);
  } else {
    long double x = FFloat;
    if (!FFullAccuracy || Float2EStr(FFloat, FDecimalPlaces) != text) x = Str2Float(text);
    const TQORMixedFraction f = Float2MixedFraction(x, FDecimalsFract);
    FFloat = x;
    FFraction = f;
    FExpression = Fraction2Str(f);
  }
  FRaw = false;
}

void TQORDbFractEdit::DisplayText() {
  if (FNull) {
    TQORDbBaseEdit::DisplayText();
    return;
  }
  if (FRaw) return;  // the field's own text stays shown
  String t;
  {
    TQORValueSaver<bool> blank(QORBlankWhenZero, FBlankWhenZero);
    if (ZeroFraction(FFraction) && FBlankWhenZero)
      t = String();
    else if (FDisplay == fdDecimal)
      t = FTrimTrailingZeroes ? Float2EStr2(FFloat, FDecimalPlaces) : Float2EStr(FFloat, FDecimalPlaces);
    else
      t = FExpression;
  }
  FMemo.Remember(t, FFloat, 0, 0);
  TQORNumEditing::ShowRendered(*this, t);
  TQORNumEditing::SignColour(*this, NegativeFraction(FFraction));
}

void TQORDbFractEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  const uint8_t state = FFloat < FBoundLower ? 1 : (!(FFloat <= FBoundUpper) ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) {
    TQORValueSaver<bool> blank(QORBlankWhenZero, false), sign(QORNumPosSign, false);
    return Float2EStr(S == 1 ? FBoundLower : FBoundUpper, FDecimalPlaces);
  });
}

} // namespace qor
