// TQORDbDateTimeLabel: the value, its parts, the ten forms and the bias.
#include "dbother/DbDateTimeLabel.h"

#include "base/QORDates.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "base/QORTimeZones.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbDateTimeLabel, TQORCustomDBLabel)
void TQORDbDateTimeLabel::DeclareProperties(TPropertyTable<TQORDbDateTimeLabel>& P) {
  using C = TQORDbDateTimeLabel;
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).NoDefault();
  P.Add("FormatType", &C::FormatType, &C::SetFormatType).NoDefault();
  P.Add("Format", &C::GetFormat, &C::SetFormat).Stored(&C::StoreFormat);
  P.Add("BIAS", &C::BIAS, &C::SetBias).NoDefault().Stored(&C::StoreTZInfo);
  P.Add("UseLocal", &C::UseLocal, &C::SetUseLocal).Default(false);
  PublishLabelSet(P);
}

TQORDbDateTimeLabel::TQORDbDateTimeLabel(TComponent* AOwner) : TQORCustomDBLabel(AOwner) {
  FBlankWhenZero = true;
  FFormatType = dtfShortDateShortTime;
  FFormat = Compose();
  FBias = GetLocalTZBias();
  FUseLocal = true;
  FValue = Now();
  SplitDateTime();
  DisplayText();
}

String TQORDbDateTimeLabel::Compose() const {
  switch (FFormatType) {
    case dtfShortDateShortTime: return ShortDateFormat + " " + ShortTimeFormat;
    case dtfLongDateShortTime: return LongDateFormat + " " + ShortTimeFormat;
    case dtfShortDateLongTime: return ShortDateFormat + " " + LongTimeFormat;
    case dtfLongDateLongTime: return LongDateFormat + " " + LongTimeFormat;
    default: return FFormat;
  }
}

void TQORDbDateTimeLabel::SplitDateTime() {
  OptDecodeDateW(FValue, FYear, FMonth, FDay);
  QORDecodeTime(FValue, FHour, FMinute, FSecond, FMSec);
}

void TQORDbDateTimeLabel::MakeDateTime() {
  FValue = OptEncodeDateW(FYear, FMonth, FDay) + QOREncodeTime(FHour, FMinute, FSecond, FMSec);
}

String TQORDbDateTimeLabel::GetFormat() const {
  if (FFormatType >= dtfRFC822) return rsNA();
  return FFormat;
}

void TQORDbDateTimeLabel::SetFormat(const String& Value) {
  if (Value == FFormat) return;
  // While loading the format type may still be on its way: Loaded settles the pair.
  if (IsLoading() || FFormatType < 2) {
    FFormat = Value;
    DisplayText();
    return;
  }
  if (Designing()) WarningMsg(rsCustomFormat());
}

void TQORDbDateTimeLabel::SetFormatType(TQORDateTimeFormatType Value) {
  if (Value == FFormatType) return;
  FFormatType = Value;
  if (Value >= 2 && Value <= 5) FFormat = Compose();
  DisplayText();
}

void TQORDbDateTimeLabel::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TQORDbDateTimeLabel::SetBias(int Value) {
  if (Value == FBias) return;
  if (Value < -1440 || Value > 1440)
    throw EConvertError("A time-zone bias lies within -1440 and 1440 minutes, not " + IntToStr(Value));
  FBias = Value;
  FUseLocal = false;
  DisplayText();
}

void TQORDbDateTimeLabel::SetUseLocal(bool Value) {
  if (Value == FUseLocal) return;
  FUseLocal = Value;
  if (Value) FBias = GetLocalTZBias();
  DisplayText();
}

void TQORDbDateTimeLabel::Loaded() {
  TQORCustomDBLabel::Loaded();
  if (FFormatType >= 2 && FFormatType <= 5) FFormat = Compose();
  DisplayText();
}

bool TQORDbDateTimeLabel::IsDateTimeField(const String& Name) const {
  if (Name.empty() || !FDataLink) return false;
  TDataSet* ds = FDataLink->DataSet();
  if (!ds || !ds->Active()) return false;
  const TFieldType t = ds->FieldByName(Name)->DataType();
  return t == ftDate || t == ftTime || t == ftDateTime;
}

void TQORDbDateTimeLabel::ActiveChange(TObject*) {
  if (FDataLink->Active() && !GetDataField().empty() && !IsDateTimeField(GetDataField()))
    throw EInvalidFieldType(rsDateTimeOnly());
}

void TQORDbDateTimeLabel::SetDataField(const String& Value) {
  if (!FDataLink->Active() || Value.empty() || IsDateTimeField(Value)) {
    TQORCustomDBLabel::SetDataField(Value);
    return;
  }
  throw EInvalidFieldType(rsDateTimeOnly());
}

void TQORDbDateTimeLabel::DataChange(TObject*) {
  FNotADate = false;
  FValue = 0;
  if (TField* f = Field()) {
    try {
      FValue = f->AsDateTime();
    } catch (const Exception&) {
      // A stored text that is not a date is shown as the field has it.
      FNotADate = true;
      FValue = 0;
    }
  }
  SplitDateTime();
  DisplayText();
}

void TQORDbDateTimeLabel::DisplayText() {
  TDateTime v = FValue;
  if (Designing()) {
    v = Now();
  } else if (!FDataLink || !FDataLink->Active() || !Field()) {
    SetText(String());
    return;
  }
  if (FNotADate && !Designing()) {
    // The field's display text converts as the value did: the stored text is shown as it stands.
    String shown;
    try {
      shown = Field()->DisplayText();
    } catch (const Exception&) {
      try {
        shown = Field()->Value().AsString();
      } catch (const Exception&) {
        shown = String();
      }
    }
    SetText(shown);
    return;
  }
  if (FBlankWhenZero && std::fabs(v) < 1.0 / 86400.0) {
    SetText(String());
    return;
  }
  String text;
  try {
    switch (FFormatType) {
      case dtfCustomRFC822Diff: text = FormatDateTime(FFormat, v) + " " + GetRFC822Difference(); break;
      case dtfRFC822: text = RFC822DateTime2Str(v, FBias); break;
      case dtfRFC822Long: text = RFC822DateTime2LongStr(v, FBias); break;
      case dtfLocalRFC822: text = LocalRFC822DateTime2Str(v, FBias); break;
      case dtfLocalRFC822Long: text = LocalRFC822DateTime2LongStr(v, FBias); break;
      default: text = FormatDateTime(FFormat, v); break;
    }
  } catch (const Exception&) {
    // A format that cannot be applied is shown as it stands.
    text = FFormat;
  }
  SetText(text);
}

int TQORDbDateTimeLabel::GetDOW() const { return DayOfWeek(FValue); }
int TQORDbDateTimeLabel::GetISO_DOW() const { return ISODayOfWeek(FValue); }
String TQORDbDateTimeLabel::GetShortMonth() const {
  return FMonth >= 1 && FMonth <= 12 ? ShortMonthNames[FMonth] : String();
}
String TQORDbDateTimeLabel::GetLongMonth() const { return FMonth >= 1 && FMonth <= 12 ? LongMonthNames[FMonth] : String(); }
String TQORDbDateTimeLabel::GetShortDOW() const {
  const int d = DayOfWeek(FValue);
  return d >= 1 && d <= 7 ? ShortDayNames[static_cast<size_t>(d)] : String();
}
String TQORDbDateTimeLabel::GetLongDOW() const {
  const int d = DayOfWeek(FValue);
  return d >= 1 && d <= 7 ? LongDayNames[static_cast<size_t>(d)] : String();
}

} // namespace qor
