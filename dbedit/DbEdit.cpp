// The data-aware edit spine: TQORDbCustomEdit (the link template over the platform edit),
// TQORLIBDbEdit and TQORDbBaseEdit.
//
// The order of the steps in the data-link callbacks, key handlers and exit handling is what the
// derived edits rely on; each block says why it runs where it does.
#include "dbedit/DbEdit.h"
#include "dbedit/DbEditLinkImpl.h"

#include "base/QORConvert.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

// ---- TQORDbCustomEdit ---------------------------------------------------------------------------

template class TQORDbEditLink<TCustomEdit>;

VCL_IMPLEMENT_CLASS(TQORDbCustomEdit, TCustomEdit)
void TQORDbCustomEdit::DeclareProperties(TPropertyTable<TQORDbCustomEdit>& P) {
  DeclareLinkProperties(P);
  P.Add("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}

// ---- TQORLIBDbEdit ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORLIBDbEdit, TQORDbCustomEdit)


void TQORLIBDbEdit::DeclareProperties(TPropertyTable<TQORLIBDbEdit>& P) {
  using C = TQORLIBDbEdit;
  P.Add("AutoAdvance", &C::AutoAdvance, &C::SetAutoAdvance).Default(false);
  P.Add("BlankIsNull", &C::BlankIsNull, &C::SetBlankIsNull).Default(false);
  P.Add("TrimTrailing", &C::TrimTrailing, &C::SetTrimTrailing).Default(true);
  P.Add("TrimLeading", &C::TrimLeading, &C::SetTrimLeading).Default(false);
  P.Add("ProperAdjust", &C::ProperAdjust, &C::SetProperAdjust).Default(false);
  RepublishEditSet(P, true);
}

TQORLIBDbEdit::TQORLIBDbEdit(TComponent* AOwner) : TQORDbCustomEdit(AOwner) {
  FTrimTrailing = true;
  FAutoAdvance = false;
  SetTabStop(true);
}

String TQORLIBDbEdit::TrimmedText() { return Trim(GetStrValue()); }
String TQORLIBDbEdit::LowerText() { return AnsiLowerCase(TrimmedText()); }
String TQORLIBDbEdit::UpperText() { return AnsiUpperCase(TrimmedText()); }
String TQORLIBDbEdit::ProperText() { return QORProperStr(TrimmedText()); }

void TQORLIBDbEdit::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FNull) {
    f->Clear();
    return;
  }
  String s = GetStrValue();
  if (FTrimTrailing) s = TrimRight(s);
  if (FTrimLeading) s = TrimLeft(s);
  if (FProperAdjust) s = QORProperStr(s);
  f->SetText(s);
}

void TQORLIBDbEdit::KeyUp(Word& Key, TShiftState Shift) {
  TQORDbCustomEdit::KeyUp(Key, Shift);
  if (LoadingState() || !FAutoAdvance || MaxLength() <= 0) return;
  if (static_cast<int>(Length(GetStrValue())) == MaxLength() && Key >= 32) MoveToNextControl(false);
}

// ---- TQORDbBaseEdit ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbBaseEdit, TQORDbCustomEdit)
void TQORDbBaseEdit::DeclareProperties(TPropertyTable<TQORDbBaseEdit>& P) {
  using C = TQORDbBaseEdit;
  P.Add("BoundsEnabled", &C::BoundsEnabled, &C::SetBoundsEnabledProp).Default(false);
  P.Add("MaxLength", &C::MaxLengthProp, &C::SetMaxLength);
  P.Add("OnBoundsError", &C::OnBoundsError, &C::SetOnBoundsError);
  P.Add("OnExitStart", &C::OnExitStart, &C::SetOnExitStart);
  RepublishEditSet(P, false);
}

TQORDbBaseEdit::TQORDbBaseEdit(TComponent* AOwner) : TQORDbCustomEdit(AOwner) {
  FColorFontNeg = clWindowText;
  FColorFontPos = clWindowText;
  SetWidth(81);
  SetTabStop(true);
  FConvertOK = true;
  // Every write of the field goes through the check that the shown text still converts.
  FDataLink->SetOnUpdateData([this](TObject* S) { CheckedUpdateData(S); });
}

void TQORDbBaseEdit::CheckedUpdateData(TObject* Sender) {
  // Writing the last good value behind a text that does not convert would store a number the
  // user never saw and report success; the conversion error is raised instead, so the record
  // update at exit and a later Post fail with it and the link stays marked.
  if (!FIgnoreConvertError && !FNull) {
    // Converted as strictly as at exit: edits that tolerate unfinished text while typing (the
    // address edit) must refuse it here.
    const bool validation = FExitValidation;
    FExitValidation = true;
    try {
      Convert2Value();
      FExitValidation = validation;
    } catch (const Exception&) {
      FExitValidation = validation;
      if (FConvertReported) return;  // already told through OnConvertError; DoExit re-marks the link
      throw;
    }
  }
  UpdateData(Sender);
}

void TQORDbBaseEdit::SetBoundsValidation(bool Value) {
  if (Value != FBoundsEnabled) FBoundsEnabled = Value;
}

int TQORDbBaseEdit::GetMaxLength() {
  FMaxLengthShadow = TCustomEdit::MaxLength();
  return FMaxLengthShadow;
}

void TQORDbBaseEdit::SetMaxLength(int Value) {
  if (Value == FMaxLengthShadow) return;
  FMaxLengthShadow = Value;
  TCustomEdit::SetMaxLength(Value);
  DisplayText();
}

void TQORDbBaseEdit::SetColors2Defaults() {
  TQORDbCustomEdit::SetColors2Defaults();
  FColorFontNeg = QORNegFontColor;
  FColorFontPos = QORPosFontColor;
  DisplayText();
}

void TQORDbBaseEdit::SetColorFontNeg(TColor V) {
  if (V == FColorFontNeg) return;
  SetColor_Defaults(false);
  FColorFontNeg = V;
  DisplayText();
}

void TQORDbBaseEdit::SetColorFontPos(TColor V) {
  if (V == FColorFontPos) return;
  SetColor_Defaults(false);
  FColorFontPos = V;
  DisplayText();
}

void TQORDbBaseEdit::SetDataField(const String& Value) {
  TQORDbCustomEdit::SetDataField(Value);
  CheckFieldKind();
}

void TQORDbBaseEdit::ActiveChange(TObject* Sender) {
  TQORDbCustomEdit::ActiveChange(Sender);
  if (FDataLink->Active()) CheckFieldKind();
}

void TQORDbBaseEdit::Change() {
  if (LoadingState()) return;
  // A text rendered from the held value is never converted back into it (it may be rounded).
  if (!FDataChanging) {
    try {
      Convert2Value();
    } catch (const Exception&) {
      // A text on its way to a number ("1.5E", "-") keeps the last good value; the exit reports.
    }
  }
  TQORDbCustomEdit::Change();
}

void TQORDbBaseEdit::DoEnter() {
  TQORDbCustomEdit::DoEnter();
  FConvertOK = false;
}

void TQORDbBaseEdit::DoExit() {
  FConvertOK = true;
  if (FConvertReported) {
    // The text reported at this exit was not written: the next update of the record must retry it.
    FConvertReported = false;
    FDataLink->Modified();
  }
  TQORDbCustomEdit::DoExit();
}

void TQORDbBaseEdit::DoExitStart() {
  FConvertReported = false;
  const bool wasModified = Modified();
  bool validate = true;
  if (FOnExitStart) {
    // The handler sees what the user typed; only a value it changed is applied.
    FExitValue = GetStrValue();
    const String before = FExitValue;
    FOnExitStart(this, FExitValue, validate);
    if (FExitValue != before) {
      FDataLink->Edit();
      SetStrValue(FExitValue);
    }
  }
  if (!FIgnoreConvertError) {
    try {
      FExitValidation = validate;
      Convert2Value();
      FExitValidation = false;
    } catch (const Exception&) {
      FExitValidation = false;
      if (!FOnConvertError) throw;
      FConvertReported = true;
      FOnConvertError(this, GetStrValue());
      SetFocus();
      return;
    }
    DisplayText();
    if ((FBoundsEnabled || FYearValidation) && validate) DoBoundsValidation();
  }
  SetModified(wasModified);
}

void TQORDbBaseEdit::DoBoundsValidation() {
  if (!FBoundsEnabled) return;
  if (FOnBoundsError)
    FOnBoundsError(this, GetStrValue(), FBoundsState);
  else
    ErrorMsg(rsUnaccept());
}

void TQORDbBaseEdit::DisplayText() {
  if (!FNull) {
    SetStrValue(GetStrValue());
  } else {
    const String text = BlankWhenNull() ? String() : NullStr();
    SetStrValue(text);
    SetStrValue(text);
  }
}

bool LinkFieldTypeIn(const TFieldDataLink* Link, const String& FieldName, std::initializer_list<TFieldType> Types) {
  if (FieldName.empty() || !Link) return false;
  TDataSet* ds = Link->DataSet();
  if (!ds || !ds->Active()) return false;
  const TFieldType t = ds->FieldByName(FieldName)->DataType();
  for (TFieldType x : Types)
    if (x == t) return true;
  return false;
}

bool TQORDbBaseEdit::FieldTypeIn(const String& FieldName, std::initializer_list<TFieldType> Types) const {
  return LinkFieldTypeIn(FDataLink, FieldName, Types);
}

bool TQORDbBaseEdit::IsIntegerField(const String& N) const {
  return FieldTypeIn(N, {ftSmallint, ftInteger, ftWord, ftLargeint});
}
bool TQORDbBaseEdit::IsFloatField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftCurrency, ftBCD}); }
bool TQORDbBaseEdit::IsCurrencyField(const String& N) const { return FieldTypeIn(N, {ftFloat, ftCurrency, ftBCD}); }
bool TQORDbBaseEdit::IsQORCurrencyField(const String& N) const { return FieldTypeIn(N, {ftInteger}); }
bool TQORDbBaseEdit::IsStringField(const String& N) const {
  return FieldTypeIn(N, {ftString, ftFixedChar, ftWideString});
}
bool TQORDbBaseEdit::IsDateField(const String& N) const { return FieldTypeIn(N, {ftDate, ftDateTime}); }
bool TQORDbBaseEdit::IsTimeField(const String& N) const { return FieldTypeIn(N, {ftTime, ftDateTime}); }
bool TQORDbBaseEdit::IsDateTimeField(const String& N) const { return FieldTypeIn(N, {ftDateTime}); }

void TQORDbBaseEdit::CheckFieldType(bool (TQORDbBaseEdit::*Test)(const String&) const, const String& Message) const {
  if (DataField().empty() || !FDataLink->DataSet() || !FDataLink->DataSet()->Active()) return;
  if (!(this->*Test)(DataField())) throw EInvalidFieldType(WrongFieldTypeMessage(Message, DataField()));
}

String WrongFieldTypeText(const vcl::TComponent& Control, const TFieldDataLink* Link, const String& Message,
                          const String& FieldName) {
  const String who = Control.Name().empty() ? Control.ClassName() : Control.Name();
  TDataSet* ds = Link ? Link->DataSet() : nullptr;
  TField* f = ds ? ds->FindField(FieldName) : nullptr;
  if (!f) return Message + ": " + who + " is bound to '" + FieldName + "'";
  const String type = FieldTypeName(f->DataType());
  const bool vowel = !type.empty() && String("AEIOU").find(type[0]) != String::npos;
  return Message + ": " + who + " is bound to '" + f->FieldName() + "', " + (vowel ? "an " : "a ") + type + " field";
}

String TQORDbBaseEdit::WrongFieldTypeMessage(const String& Message, const String& FieldName) const {
  return WrongFieldTypeText(*this, FDataLink, Message, FieldName);
}

} // namespace qor
