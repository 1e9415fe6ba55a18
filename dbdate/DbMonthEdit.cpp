// The month and day-of-week edits: numbers or names, clamping, and stored values out of range.
#include "dbdate/DbMonthEdit.h"

#include "base/QORConvert.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Locale.h"

namespace qor {

using namespace vcl;

// ---- TQORDbMonthEdit ----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbMonthEdit, TQORDbBaseEdit)
void TQORDbMonthEdit::DeclareProperties(TPropertyTable<TQORDbMonthEdit>& P) {
  using C = TQORDbMonthEdit;
  P.Add("MonthFormat", &C::MonthFormat, &C::SetMonthFormat).Default(mfNumber);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
}

TQORDbMonthEdit::TQORDbMonthEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  SetWidth(46);
  SetValidChars(TCharSet::Printable());
  FMonth = OptThisMonth();
  FBoundLower = FBoundUpper = FMonth;
  TQORDbMonthEdit::DisplayText();
}

// Nothing is read past the tables: a month outside 1..12 has no name.
String TQORDbMonthEdit::MonthShort() const {
  return FMonth >= 1 && FMonth <= 12 ? ShortMonthNames[FMonth] : String();
}
String TQORDbMonthEdit::MonthLong() const { return FMonth >= 1 && FMonth <= 12 ? LongMonthNames[FMonth] : String(); }

void TQORDbMonthEdit::SetMonth(Word M) { TQORDateEditing::SetNumber(*this, FMonth, M, 12); }

void TQORDbMonthEdit::SetMonthShort(const String& S) { SetMonth(MonthName2Month(S)); }
void TQORDbMonthEdit::SetMonthLong(const String& S) { SetMonth(MonthName2Month(S)); }
void TQORDbMonthEdit::Today() { SetMonth(OptThisMonth()); }

void TQORDbMonthEdit::SetMonthFormat(TQORMonthFormatType V) { TQORDateEditing::SetOption(*this, FFormat, V); }

void TQORDbMonthEdit::SetBlankWhenZero(bool V) { TQORDateEditing::SetOption(*this, FBlankWhenZero, V); }

void TQORDbMonthEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbMonthEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsIntegerField,
                                                                   rsIntOnly());
}

void TQORDbMonthEdit::ActiveChange(TObject* Sender) {
  TQORDateEditing::CheckActive(*this, Sender, &TQORDbBaseEdit::IsIntegerField, rsIntOnly());
}

void TQORDbMonthEdit::Convert2Value() {
  TQORDateEditing::ReadNumber(*this, FMonth, 12, [](const String& Text) { return MonthName2Month(Text); });
}

void TQORDbMonthEdit::DisplayText() {
  if (TQORDateEditing::ShowPlain(*this, [this] { FMonth = OptThisMonth(); })) return;
  const String t = FFormat == mfShortName  ? MonthShort()
                   : FFormat == mfLongName ? MonthLong()
                                           : QORNumberText(FMonth, FBlankWhenZero);
  TQORDateEditing::ShowValue(*this, t, FMonth);
}

void TQORDbMonthEdit::DataChange(TObject*) { TQORDateEditing::LoadNumber(*this, FMonth, 12); }

void TQORDbMonthEdit::UpdateData(TObject*) {
  TQORDateEditing::WriteField(*this, [this](TField* f) { QORWriteIntField(f, FMonth); });
}

void TQORDbMonthEdit::DoBoundsValidation() {
  if (BoundsEnabled()) TQORDateEditing::NumberBounds(*this, FMonth, FBoundLower, FBoundUpper);
}

// ---- TQORDbDOWEdit ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbDOWEdit, TQORDbBaseEdit)
void TQORDbDOWEdit::DeclareProperties(TPropertyTable<TQORDbDOWEdit>& P) {
  using C = TQORDbDOWEdit;
  P.Add("ISO8601", &C::ISO8601, &C::SetISO8601).Default(false);
  P.Add("DOWFormat", &C::DOWFormat, &C::SetDOWFormat).Default(dowNumber);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower);
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper);
}

TQORDbDOWEdit::TQORDbDOWEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
  SetWidth(46);
  SetValidChars(TCharSet::Printable());
  FDay = static_cast<uint8_t>(DayOfWeek(QORToday()));
  FBoundLower = FBoundUpper = FDay;
  TQORDbDOWEdit::DisplayText();
}

Word TQORDbDOWEdit::SundayBased() const {
  const Word d = FISO ? ISODOW2DOW(FDay) : FDay;
  return d >= 1 && d <= 7 ? d : 0;
}

String TQORDbDOWEdit::DOWShort() const { return SundayBased() ? ShortDayNames[SundayBased()] : String(); }
String TQORDbDOWEdit::DOWLong() const { return SundayBased() ? LongDayNames[SundayBased()] : String(); }

void TQORDbDOWEdit::SetDOW(Word D) { TQORDateEditing::SetNumber(*this, FDay, D, 7); }

void TQORDbDOWEdit::SetDOWShort(const String& S) {
  const Word d = DayName2DOW(S);
  SetDOW(FISO ? DOW2ISODOW(d) : d);
}

void TQORDbDOWEdit::SetDOWLong(const String& S) { SetDOWShort(S); }

void TQORDbDOWEdit::Today() { SetDOW(FISO ? ThisISODOW() : ThisDOW()); }

void TQORDbDOWEdit::SetISO8601(bool Value) {
  if (Value == FISO) return;
  FISO = Value;
  // The shown text is read again under the new numbering: a number keeps its digit (1 becomes
  // Monday), a name keeps its day.
  if (!FRaw) {
    TQORDateEditing::Forget(*this);
    TQORNumEditing::ConvertShown(*this);
  }
  TQORDateEditing::Redisplay(*this);
}

void TQORDbDOWEdit::SetDOWFormat(TQORDOWFormatType V) { TQORDateEditing::SetOption(*this, FFormat, V); }

void TQORDbDOWEdit::SetBlankWhenZero(bool V) { TQORDateEditing::SetOption(*this, FBlankWhenZero, V); }

void TQORDbDOWEdit::SetDataField(const String& Value) {
  TQORNumEditing::SetCheckedField<TQORDbDOWEdit, TQORDbBaseEdit>(*this, Value, &TQORDbBaseEdit::IsIntegerField,
                                                                 rsIntOnly());
}

void TQORDbDOWEdit::ActiveChange(TObject* Sender) {
  TQORDateEditing::CheckActive(*this, Sender, &TQORDbBaseEdit::IsIntegerField, rsIntOnly());
}

void TQORDbDOWEdit::Convert2Value() {
  TQORDateEditing::ReadNumber(*this, FDay, 7, [this](const String& Text) {
    const Word d = DayName2DOW(Text);
    return FISO ? DOW2ISODOW(d) : d;
  });
}

void TQORDbDOWEdit::DisplayText() {
  // The designer shows today's Sunday-based number whatever the numbering.
  if (TQORDateEditing::ShowPlain(*this, [this] { FDay = static_cast<uint8_t>(DayOfWeek(QORToday())); })) return;
  const String t = FFormat == dowShortName  ? DOWShort()
                   : FFormat == dowLongName ? DOWLong()
                                            : QORNumberText(FDay, FBlankWhenZero);
  TQORDateEditing::ShowValue(*this, t, FDay);
}

void TQORDbDOWEdit::DataChange(TObject*) { TQORDateEditing::LoadNumber(*this, FDay, 7); }

void TQORDbDOWEdit::UpdateData(TObject*) {
  TQORDateEditing::WriteField(*this, [this](TField* f) { QORWriteIntField(f, FDay); });
}

void TQORDbDOWEdit::DoBoundsValidation() {
  if (BoundsEnabled()) TQORDateEditing::NumberBounds(*this, FDay, FBoundLower, FBoundUpper);
}

} // namespace qor
