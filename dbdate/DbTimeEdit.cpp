// The time edit: formats, parts, wrapping arithmetic and the time-of-day rule on date-time fields.
#include "dbdate/DbTimeEdit.h"

#include "base/QORConvert.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Locale.h"

#include <cctype>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbTimeEdit, TQORDbBaseEdit)
void TQORDbTimeEdit::DeclareProperties(TPropertyTable<TQORDbTimeEdit>& P) {
  using C = TQORDbTimeEdit;
  P.Add("FormatType", &C::FormatType, &C::SetFormatType).Default(tfShort);
  P.Add("Format", &C::Format, &C::SetFormat).Stored(&C::IsFormatStored);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Type(tiTime());
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Type(tiTime());
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("NumericOnly", &C::NumericOnly, &C::SetNumericOnly).Default(true);
  P.Add("IgnoreConvertError", &C::IgnoreConvertError, &C::SetIgnoreConvertError).Default(false);
  P.Add("OnConvertError", &C::OnConvertError, &C::SetOnConvertError);
}

TQORDbTimeEdit::TQORDbTimeEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  SetWidth(70);
  // NumericOnly reads True, but the restricted set applies only once it is written.
  FNumericOnly = true;
  SetValidChars(TCharSet::Printable());
  FTime = QORTimeOfDay(vcl::Time());
  Decode();
  FFormatType = tfShort;
  FFormat = ShortTimeFormat;
  FBoundLower = FBoundUpper = FTime;
  TQORDbTimeEdit::DisplayText();
}

void TQORDbTimeEdit::Decode() { QORDecodeTime(FTime, FHour, FMinute, FSecond, FMSec); }

void TQORDbTimeEdit::AssignTime(double T) {
  if (T == FTime && !FNull && !FRaw) return;
  TQORNumEditing::MarkEdited(*this);
  FTime = T;
  FRaw = FUnread = false;
  Decode();
  SetNull(false);
  DisplayText();
}

void TQORDbTimeEdit::SetTimeValue(TDateTime V) {
  if (V == GetTimeValue() && !FNull && !FRaw) return;
  QORCheckDateRange(V, "The time");
  TQORNumEditing::MarkEdited(*this);
  FDayPart = QORDayPart(V);
  FTime = QORTimeOfDay(V);
  FRaw = FUnread = false;
  Decode();
  SetNull(false);
  DisplayText();
}

void TQORDbTimeEdit::SetDTValue(TDateTime V) {
  if (!std::isfinite(V)) throw EConvertError("The time is not a number");
  AssignTime(QORTimeOfDay(V));
}

void TQORDbTimeEdit::SetFloat(long double V) { SetDTValue(static_cast<double>(V)); }

void TQORDbTimeEdit::SetPart(Word H, Word M, Word S, Word MS, Word Old, Word New) {
  if (Old == New && !FNull && !FRaw) return;
  // Computed first: an hour 24 or a minute 60 changes nothing.
  AssignTime(QOREncodeTime(H, M, S, MS));
}

void TQORDbTimeEdit::SetHourValue(Word V) { SetPart(V, FMinute, FSecond, FMSec, FHour, V); }
void TQORDbTimeEdit::SetMinuteValue(Word V) { SetPart(FHour, V, FSecond, FMSec, FMinute, V); }
void TQORDbTimeEdit::SetSecondValue(Word V) { SetPart(FHour, FMinute, V, FMSec, FSecond, V); }
void TQORDbTimeEdit::SetMillisecondValue(Word V) { SetPart(FHour, FMinute, FSecond, V, FMSec, V); }

void TQORDbTimeEdit::AddHours(long double N) { AssignTime(QORWrapTime(AddHrs(FTime, N))); }
void TQORDbTimeEdit::SubtractHours(long double N) { AssignTime(QORWrapTime(SubtractHrs(FTime, N))); }
void TQORDbTimeEdit::AddMinutes(long double N) { AssignTime(QORWrapTime(AddMins(FTime, N))); }
void TQORDbTimeEdit::SubtractMinutes(long double N) { AssignTime(QORWrapTime(SubtractMins(FTime, N))); }
void TQORDbTimeEdit::AddSeconds(long double N) { AssignTime(QORWrapTime(AddSecs(FTime, N))); }
void TQORDbTimeEdit::SubtractSeconds(long double N) { AssignTime(QORWrapTime(SubtractSecs(FTime, N))); }

void TQORDbTimeEdit::Now() { AssignTime(QORTimeOfDay(vcl::Time())); }

namespace {
TQORFormatKinds<TQORTimeFormatType> TimeKinds() { return {tfShort, tfLong, tfCustom, ShortTimeFormat, LongTimeFormat}; }
} // namespace

void TQORDbTimeEdit::SetFormatType(TQORTimeFormatType V) { TQORDateEditing::SetFormatType(*this, V, TimeKinds()); }
String TQORDbTimeEdit::Format() const { return TQORDateEditing::Format(FFormatType, FFormat, TimeKinds()); }
void TQORDbTimeEdit::SetFormat(const String& S) { TQORDateEditing::SetFormat(*this, S, TimeKinds()); }

void TQORDbTimeEdit::Loaded() {
  TQORDbBaseEdit::Loaded();
  TQORDateEditing::Settle(*this, TimeKinds());
}

void TQORDbTimeEdit::SetBlankWhenZero(bool V) { TQORDateEditing::SetOption(*this, FBlankWhenZero, V); }

void TQORDbTimeEdit::SetNumericOnly(bool Value) {
  if (Value == FNumericOnly || ReadOnly()) return;
  FNumericOnly = Value;
  if (!Value) {
    SetValidChars(TCharSet::Printable());
    return;
  }
  TCharSet chars = TCharSet::Range(U'0', U'9');
  for (Char c : {U':', TimeSeparator, DecimalSeparator, U' '}) chars.Include(c);
  // The AM/PM designators, in either case, so that the default 12-hour formats can be typed.
  for (const String& s : {TimeAMString, TimePMString})
    for (Char c : ToUtf32(s)) {
      chars.Include(c);
      if (c < 128) {
        chars.Include(static_cast<Char>(std::toupper(static_cast<int>(c))));
        chars.Include(static_cast<Char>(std::tolower(static_cast<int>(c))));
      }
    }
  SetValidChars(chars);
}

void TQORDbTimeEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbTimeEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsTimeField,
                                                                  rsTimeOnly());
}

void TQORDbTimeEdit::ActiveChange(TObject* Sender) {
  TQORDateEditing::CheckActive(*this, Sender, &TQORDbBaseEdit::IsTimeField, rsTimeOnly());
}

void TQORDbTimeEdit::Convert2Value() {
  if (FNull) {
    FUnread = false;
    FTime = 0;
    Decode();
    return;
  }
  const String text = GetStrValue();
  if (TQORDateEditing::Unchanged(*this, text, FTime)) return;
  if (text.empty() && FBlankWhenZero) {
    FRaw = FUnread = false;
    FTime = 0;
    Decode();
    return;
  }
  TDateTime t = 0;
  // A text that is no time must not pass for midnight: it is told apart without an exception
  // while typing. Only the exit conversion with validation raises; otherwise the value and the
  // typed text stay.
  if (!TryStr2Time(text, t)) {
    TQORDateEditing::RefuseText(*this, text, "time", [&] {
      TQORDateSwitches switches(QOR2DigitYr, QOR2DigitCutOff, true);
      Str2Time(text);  // raises the base library's message for this text
    });
    return;
  }
  // A typed time replaces the time of day; the loaded day stays.
  FRaw = false;
  FUnread = false;
  FTime = QORTimeOfDay(t);
  Decode();
}

void TQORDbTimeEdit::DisplayText() {
  if (TQORDateEditing::ShowPlain(*this, [this] {
        FTime = QORTimeOfDay(vcl::Time());
        Decode();
      }))
    return;
  if (FUnread) return;  // the typed text stays until it is a time or the value is set
  String t;
  {
    TQORDateSwitches switches(FBlankWhenZero, false);
    try {
      t = Time2FormatStr(FTime, Format());
    } catch (const Exception&) {
      TQORDateEditing::KeepFocus(*this);
      throw;
    }
  }
  TQORDateEditing::ShowValue(*this, t, FTime);
}

void TQORDbTimeEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  FRaw = false;
  FUnread = false;
  TField* f = Field();
  FNull = f && f->IsNull();
  FDayPart = FTime = 0;
  if (f && !FNull) {
    double v = 0;
    if (!QORReadDateField(f, v)) {
      Decode();
      TQORDateEditing::ShowRaw(*this, f, FTime);
      return;
    }
    FDayPart = QORDayPart(v);
    FTime = QORTimeOfDay(v);
  }
  Decode();
  DisplayText();
}

void TQORDbTimeEdit::UpdateData(TObject*) {
  TQORDateEditing::WriteField(*this, [this](TField* f) { f->SetAsDateTime(GetTimeValue()); });
}

void TQORDbTimeEdit::DoBoundsValidation() {
  if (!BoundsEnabled()) return;
  // Times of day are compared: the day of a date-time field does not put 10:00 above 12:00.
  const double lower = QORTimeOfDay(FBoundLower), upper = QORTimeOfDay(FBoundUpper);
  const uint8_t state = !(FTime >= lower) ? 1 : (FTime > upper ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) {
    TQORDateSwitches switches(false, false);
    return Time2Str(S == 1 ? FBoundLower : FBoundUpper);
  });
}

} // namespace qor
