// The year and date edits: two-digit completion, the date formats, the parts and the arithmetic.
//
// Every value writer marks the link before it stores (putting a browsing dataset into edit state
// reloads the record, which would otherwise overwrite the new value), and every display setting
// re-renders under the data-change guard so that it never edits the dataset.
#include "dbdate/DbDateEdit.h"

#include "base/QORConvert.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Locale.h"

namespace qor {

using namespace vcl;

namespace {

using TDateScope = TQORDateSwitches;

} // namespace

// ---- TQORDbYearEdit -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbYearEdit, TQORDbBaseEdit)
void TQORDbYearEdit::DeclareProperties(TPropertyTable<TQORDbYearEdit>& P) {
  using C = TQORDbYearEdit;
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLowerYear", &C::BoundLowerYear, &C::SetBoundLowerYear);
  P.Add("BoundUpperYear", &C::BoundUpperYear, &C::SetBoundUpperYear);
  P.Add("YearCutoff", &C::YearCutoff, &C::SetYearCutoff).Stored(&C::IsYearCutoffStored);
  P.Add("YearDigitType", &C::YearDigitType, &C::SetYearDigitType).Stored(&C::IsYearDigitTypeStored);
}

TQORDbYearEdit::TQORDbYearEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  SetWidth(46);
  SetValidChars(TCharSet::Range(U'0', U'9'));
  FYear = OptThisYear();
  FBoundLowerYear = FBoundUpperYear = FYear;
  FYearCutoff = QOR2DigitCutOff;
  FYearDigitType = QOR2DigitYr;
  TQORDbYearEdit::DisplayText();
}

bool TQORDbYearEdit::IsLeapYear() const { return qor::IsLeapYear(FYear); }

bool TQORDbYearEdit::IsYearCutoffStored() const { return FYearCutoff != QOR2DigitCutOff; }
bool TQORDbYearEdit::IsYearDigitTypeStored() const { return FYearDigitType != QOR2DigitYr; }

void TQORDbYearEdit::SetYearValue(Word Value) {
  if (Value == FYear && !FNull) return;
  TQORNumEditing::MarkEdited(*this);
  FYear = Value;
  FCleared = false;
  FRaw = false;
  SetNull(false);
  DisplayText();
}

void TQORDbYearEdit::Today() { SetYearValue(OptThisYear()); }

void TQORDbYearEdit::SetBlankWhenZero(bool Value) { TQORDateEditing::SetOption(*this, FBlankWhenZero, Value); }

void TQORDbYearEdit::SetYearCutoff(Word Value) { TQORDateEditing::SetOption(*this, FYearCutoff, Value); }

void TQORDbYearEdit::SetYearDigitType(TQOR2DigitYr Value) { TQORDateEditing::SetOption(*this, FYearDigitType, Value); }

void TQORDbYearEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbYearEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsIntegerField,
                                                                  rsIntOnly());
}

void TQORDbYearEdit::ActiveChange(TObject* Sender) {
  TQORDateEditing::CheckActive(*this, Sender, &TQORDbBaseEdit::IsIntegerField, rsIntOnly());
}

Word TQORDbYearEdit::CompletedYear(Word Y) const {
  switch (FYearDigitType) {
    case dyCutOff: return static_cast<Word>(Y + 1900 < FYearCutoff ? Y + 2000 : Y + 1900);
    case dyRelative: return static_cast<Word>(OptThisYear() < Y + 2000 ? Y + 1900 : Y + 2000);
    default: return Y;
  }
}

void TQORDbYearEdit::Convert2Value() {
  if (FNull) {
    FYear = 0;
    return;
  }
  const String text = GetStrValue();
  if (TQORDateEditing::Unchanged(*this, text, FYear)) return;
  FRaw = false;
  FCleared = Trim(text).empty();
  FYear = FCleared ? 0 : Str2Word(text);
}

void TQORDbYearEdit::DisplayText() {
  if (TQORDateEditing::ShowPlain(*this, [this] { FYear = OptThisYear(); })) return;
  if (FYear < 100 && !(FYear == 0 && FCleared)) FYear = CompletedYear(FYear);
  TQORDateEditing::ShowValue(*this, QORNumberText(FYear, FBlankWhenZero), FYear);
}

void TQORDbYearEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  FCleared = false;
  FRaw = false;
  if (TField* f = Field()) {
    FNull = f->IsNull();
    if (!FNull) {
      const int64_t v = QORStoredNumber(f);
      if (v < 0 || v > 65535) {
        FYear = 0;
        TQORDateEditing::ShowRaw(*this, f, FYear);
        return;
      }
      FYear = static_cast<Word>(v);
    } else {
      FYear = 0;
    }
  } else {
    FYear = 0;
  }
  DisplayText();
}

void TQORDbYearEdit::UpdateData(TObject*) {
  TQORDateEditing::WriteField(*this, [this](TField* f) { QORWriteIntField(f, FYear); });
}

void TQORDbYearEdit::YearBounds() { TQORDateEditing::NumberBounds(*this, FYear, FBoundLowerYear, FBoundUpperYear); }

void TQORDbYearEdit::DoBoundsValidation() {
  if (BoundsEnabled()) YearBounds();
}

// ---- TQORDbDateEdit -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbDateEdit, TQORDbYearEdit)
void TQORDbDateEdit::DeclareProperties(TPropertyTable<TQORDbDateEdit>& P) {
  using C = TQORDbDateEdit;
  // FormatType before Format: a stored custom format is read after its type.
  P.Add("FormatType", &C::FormatType, &C::SetFormatType).Default(dfShort);
  P.Add("Format", &C::Format, &C::SetFormat).Stored(&C::IsFormatStored);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Type(tiDate());
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Type(tiDate());
  P.Add("BoundsYearEnable", &C::GetYearValidation, &C::SetYearValidation).Default(false);
  P.Add("BlankWhenFileTimeIsZero", &C::BlankWhenFileTimeIsZero, &C::SetBlankWhenFileTimeIsZero).Default(false);
  P.Add("IgnoreConvertError", &C::IgnoreConvertError, &C::SetIgnoreConvertError).Default(false);
  P.Add("OnConvertError", &C::OnConvertError, &C::SetOnConvertError);
  P.Add("OnBeforeConvert", &C::OnBeforeConvert, &C::SetOnBeforeConvert);
}

TQORDbDateEdit::TQORDbDateEdit(TComponent* AOwner) : TQORDbYearEdit(AOwner) {
  SetWidth(100);
  SetValidChars(TCharSet::Printable());
  FDate = QORToday();
  Decode();
  FFormatType = dfShort;
  FFormat = ShortDateFormat;
  FBoundLower = FBoundUpper = FDate;
  FBlankWhenFileTimeIsZero = false;
  TQORDbDateEdit::DisplayText();
}

void TQORDbDateEdit::Decode() {
  if (QORDateInRange(FDate)) OptDecodeDateW(FDate, FYear, FMonth, FDay);
}

void TQORDbDateEdit::AssignDate(TDateTime V) {
  TQORNumEditing::MarkEdited(*this);
  FDate = V;
  FRaw = false;
  FUnread = false;
  FCleared = false;
  Decode();
  SetNull(false);
  DisplayText();
}

void TQORDbDateEdit::SetDateValue(TDateTime V) {
  if (V == FDate && !FNull && !FRaw) return;
  QORCheckDateRange(V, "The date");
  AssignDate(V);
}

void TQORDbDateEdit::SetDTValue(TDateTime V) { SetDateValue(QORDayPart(V)); }
void TQORDbDateEdit::SetFloat(long double V) { SetDateValue(QORDayPart(static_cast<double>(V))); }

void TQORDbDateEdit::SetPart(Word Year, Word Month, Word Day, Word Old, Word New) {
  if (Old == New && !FNull && !FRaw) return;
  // The new date is computed first: a day that does not exist changes nothing.
  const TDateTime d = OptEncodeDateW(Year, Month, Day);
  AssignDate(d);
}

void TQORDbDateEdit::SetYearValue(Word Value) { SetPart(Value, FMonth, FDay, FYear, Value); }
void TQORDbDateEdit::SetMonthValue(Word Value) { SetPart(FYear, Value, FDay, FMonth, Value); }
void TQORDbDateEdit::SetDayValue(Word Value) { SetPart(FYear, FMonth, Value, FDay, Value); }

int64_t TQORDbDateEdit::GetFileTime() const { return DateTime2FileTime(FDate); }

void TQORDbDateEdit::SetFileTime(int64_t FileTime) {
  const TDateTime d = QORDayPart(FileTime2DateTime(FileTime));
  if (d == FDate && !FNull) return;
  QORCheckDateRange(d, "The file time");
  AssignDate(d);
}

void TQORDbDateEdit::Today() { SetDateValue(QORToday()); }

#define QOR_DATE_STEP(Method, Routine, What)                                                     \
  void TQORDbDateEdit::Method(int N) {                                                           \
    const TDateTime d = qor::Routine(FDate, N);                                                  \
    QORCheckDateRange(d, What);                                                                  \
    AssignDate(d);                                                                                   \
  }
QOR_DATE_STEP(AddDays, AddDays, "Adding days")
QOR_DATE_STEP(SubtractDays, SubtractDays, "Subtracting days")
QOR_DATE_STEP(AddWeeks, AddWeeks, "Adding weeks")
QOR_DATE_STEP(SubtractWeeks, SubtractWeeks, "Subtracting weeks")
QOR_DATE_STEP(AddMonths, AddMonths, "Adding months")
QOR_DATE_STEP(SubtractMonths, SubtractMonths, "Subtracting months")
QOR_DATE_STEP(AddQuarters, AddQuarters, "Adding quarters")
QOR_DATE_STEP(SubtractQuarters, SubtractQuarters, "Subtracting quarters")
QOR_DATE_STEP(AddSemesters, AddSemesters, "Adding semesters")
QOR_DATE_STEP(SubtractSemesters, SubtractSemesters, "Subtracting semesters")
QOR_DATE_STEP(AddYears, AddYrs, "Adding years")
QOR_DATE_STEP(SubtractYears, SubtractYrs, "Subtracting years")
#undef QOR_DATE_STEP

int TQORDbDateEdit::GetDOW() const { return DayOfWeek(FDate); }
int TQORDbDateEdit::GetISO_DOW() const { return ISODayOfWeek(FDate); }

String TQORDbDateEdit::GetShortMonth() const {
  return FMonth >= 1 && FMonth <= 12 ? ShortMonthNames[FMonth] : String();
}
String TQORDbDateEdit::GetLongMonth() const {
  return FMonth >= 1 && FMonth <= 12 ? LongMonthNames[FMonth] : String();
}
String TQORDbDateEdit::GetShortDOW() const { return ShortDayNames[static_cast<size_t>(DayOfWeek(FDate))]; }
String TQORDbDateEdit::GetLongDOW() const { return LongDayNames[static_cast<size_t>(DayOfWeek(FDate))]; }

namespace {
TQORFormatKinds<TQORDateFormatType> DateKinds() { return {dfShort, dfLong, dfCustom, ShortDateFormat, LongDateFormat}; }
} // namespace

void TQORDbDateEdit::SetFormatType(TQORDateFormatType V) { TQORDateEditing::SetFormatType(*this, V, DateKinds()); }
String TQORDbDateEdit::Format() const { return TQORDateEditing::Format(FFormatType, FFormat, DateKinds()); }
void TQORDbDateEdit::SetFormat(const String& S) { TQORDateEditing::SetFormat(*this, S, DateKinds()); }

void TQORDbDateEdit::Loaded() {
  TQORDbYearEdit::Loaded();
  TQORDateEditing::Settle(*this, DateKinds());
}

void TQORDbDateEdit::SetBoundsValidation(bool Value) {
  if (Value == FBoundsEnabled) return;
  FBoundsEnabled = Value;
  if (Value) FYearValidation = false;
}

void TQORDbDateEdit::SetYearValidation(bool Value) {
  if (Value == FYearValidation) return;
  FYearValidation = Value;
  if (Value) FBoundsEnabled = false;
}

void TQORDbDateEdit::SetBlankWhenZero(bool Value) {
  if (Value == BlankWhenZero()) return;
  if (Value) FBlankWhenFileTimeIsZero = false;
  TQORDbYearEdit::SetBlankWhenZero(Value);
}

void TQORDbDateEdit::SetBlankWhenFileTimeIsZero(bool Value) {
  if (Value == FBlankWhenFileTimeIsZero) return;
  if (Value && BlankWhenZero()) TQORDbYearEdit::SetBlankWhenZero(false);
  FBlankWhenFileTimeIsZero = Value;
  TQORDateEditing::Redisplay(*this);
}

void TQORDbDateEdit::KeyPress(Char& Key) {
  // The long format is never read back, so typing into it would only pretend.
  if (FFormatType == dfLong && Key >= 32) {
    Key = 0;
    MessageBeep(0);
  }
  TQORDbYearEdit::KeyPress(Key);
}

void TQORDbDateEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbDateEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsDateField,
                                                                  rsDateOnly());
}

void TQORDbDateEdit::ActiveChange(TObject* Sender) {
  TQORDateEditing::CheckActive(*this, Sender, &TQORDbBaseEdit::IsDateField, rsDateOnly());
}

void TQORDbDateEdit::Convert2Value() {
  if (FNull) {
    FUnread = false;
    FDate = 0;
    Decode();
    return;
  }
  String s = GetStrValue();
  if (TQORDateEditing::Unchanged(*this, s, FDate)) return;
  if (FOnBeforeConvert) FOnBeforeConvert(this, s);
  if (s.empty()) {
    if (FBlankWhenFileTimeIsZero) {
      FRaw = FUnread = false;
      FDate = FileTimeEpoch;
      FYear = 1601;
      FMonth = FDay = 1;
      return;
    }
    if (BlankWhenZero()) {
      FRaw = FUnread = false;
      FDate = 0;
      Decode();
      return;
    }
  }
  if (FFormatType == dfLong || (FFormatType == dfCustom && ReadOnly())) return;
  TDateTime d = 0;
  {
    // A text that is no date must not pass for 30 December 1899: it is told apart without an
    // exception while typing. Only the exit conversion with validation raises; otherwise the
    // value stays the last good one and the text stays as typed, so the record's write (which
    // converts strictly) reports it.
    TDateScope scope(YearDigitType(), YearCutoff(), true);
    const bool ok = FFormatType == dfShort ? TryStr2Date(s, d) : TryStrFormat2Date(s, FFormat, d);
    if (!ok) {
      TQORDateEditing::RefuseText(*this, s, "date", [&] {
        if (FFormatType == dfShort)
          Str2Date(s);  // raises the base library's message for this text
        else
          StrFormat2Date(s, FFormat);
      });
      return;
    }
  }
  FRaw = false;
  FUnread = false;
  FDate = d;
  Decode();
}

void TQORDbDateEdit::DisplayText() {
  if (TQORDateEditing::ShowPlain(*this, [this] {
        FDate = QORToday();
        Decode();
      }))
    return;
  if (FUnread) return;  // the typed text stays until it is a date or the value is set
  if (FBlankWhenFileTimeIsZero && FDate <= FileTimeEpoch) {
    TQORDateEditing::ShowValue(*this, String(), FDate);
    return;
  }
  String t;
  {
    TDateScope scope(BlankWhenZero(), false);
    try {
      t = FFormatType == dfShort ? Date2Str(FDate)
                                 : Date2FormatStr(FDate, FFormatType == dfLong ? LongDateFormat : FFormat);
    } catch (const Exception&) {
      TQORDateEditing::KeepFocus(*this);
      throw;
    }
  }
  TQORDateEditing::ShowValue(*this, t, FDate);
}

void TQORDbDateEdit::DataChange(TObject*) {
  auto guard = TQORNumEditing::Guard(*this);
  FRaw = false;
  FUnread = false;
  FCleared = false;
  TField* f = Field();
  FNull = f && f->IsNull();
  FDate = 0;
  if (f && !FNull) {
    double v = 0;
    if (!QORReadDateField(f, v)) {
      Decode();
      TQORDateEditing::ShowRaw(*this, f, FDate);
      return;
    }
    FDate = v;
  }
  Decode();
  DisplayText();
}

void TQORDbDateEdit::UpdateData(TObject*) {
  TQORDateEditing::WriteField(*this, [this](TField* f) { f->SetAsDateTime(FDate); });
}

void TQORDbDateEdit::DoBoundsValidation() {
  if (YearValidation()) {
    YearBounds();
    return;
  }
  if (!BoundsEnabled()) return;
  const uint8_t state = !(FDate >= FBoundLower) ? 1 : (FDate > FBoundUpper ? 2 : 0);
  TQORNumEditing::ReportBounds(*this, state, [this](uint8_t S) {
    TDateScope scope(false, false);
    return Date2Str(S == 1 ? FBoundLower : FBoundUpper);
  });
}

} // namespace qor
