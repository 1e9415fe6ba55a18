// TQORDbNumberComboBox, TQORDBMonthComboBox and TQORDBDOWComboBox.
#include "dbcombo/DbMonthComboBox.h"

#include "base/QORDates.h"
#include "base/QORResStrings.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Locale.h"

#include <string>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbNumberComboBox, TQORDbCustomComboBox)
VCL_NO_PROPERTIES(TQORDbNumberComboBox)

TQORDbNumberComboBox::TQORDbNumberComboBox(TComponent* AOwner, Word Max) : TQORDbCustomComboBox(AOwner), FMax(Max) {}

bool TQORDbNumberComboBox::Shown() const { return Designing() || (Field() && FDataLink->Active()); }

Word TQORDbNumberComboBox::Value() const {
  if (ItemsLoaded() && Shown()) FValue = static_cast<Word>(ItemIndex() + 1);
  return FValue;
}

void TQORDbNumberComboBox::SetValue(Word V) {
  if (V == Value()) return;
  if (V <= FMax) {
    FValue = V;
    if (ItemsLoaded() && Shown()) SetItemIndex(V - 1);
  }
  DisplayText();
}

void TQORDbNumberComboBox::ShowValue(Word V) {
  FValue = V <= FMax ? V : 0;
  if (ItemsLoaded() && Shown()) SetItemIndex(FValue - 1);
  DisplayText();
}

void TQORDbNumberComboBox::SetFormat(uint8_t F) {
  if (F == FFormat) return;
  Value();   // the user's choice survives the new list
  FFormat = F;
  if (ItemsLoaded())
    Reload();
  else
    DisplayText();
}

void TQORDbNumberComboBox::Reload() {
  Value();
  LoadItems();
}

void TQORDbNumberComboBox::LoadItems() {
  const Word v = FValue;
  Items()->BeginUpdate();
  Items()->Clear();
  for (Word i = 1; i <= FMax; ++i) Items()->Add(FFormat == 0 ? std::to_string(i) : NameOf(i, FFormat == 2));
  Items()->EndUpdate();
  FValue = v;
  SetItemIndex(Shown() ? FValue - 1 : -1);
  DisplayText();
}

void TQORDbNumberComboBox::DisplayText() {
  if (Designing()) {
    FValue = DesignValue();
    if (ItemsLoaded() && Items()->Count() >= FValue) TCustomComboBox::SetItemIndex(FValue - 1);
  } else if (!FDataLink || !Field() || !FDataLink->Active()) {
    SetShownText(String());
    return;
  }
  if (FValue == 0 || FValue > FMax)
    SetShownText(String());
  else
    SetShownText(FFormat == 0 ? std::to_string(FValue) : NameOf(FValue, FFormat == 2));
}

void TQORDbNumberComboBox::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TQORDbCustomComboBox::IsIntegerField, rsIntOnly());
}

void TQORDbNumberComboBox::ActiveChange(TObject* Sender) {
  TQORDbCustomComboBox::ActiveChange(Sender);
  CheckActiveField(&TQORDbCustomComboBox::IsIntegerField, rsIntOnly());
}

void TQORDbNumberComboBox::DataChange(TObject*) {
  const TLoadGuard guard(*this);
  Word v = 0;
  if (TField* f = Field(); f && !f->IsNull()) {
    // A number outside the range names nothing: no item, no text (and nothing of the previous
    // record is kept).
    const int64_t n = f->AsLargeInt();
    v = n >= 0 && n <= FMax ? static_cast<Word>(n) : 0;
  }
  ShowValue(v);
  FHeldText = Text();
}

void TQORDbNumberComboBox::UpdateData(TObject*) {
  if (TField* f = Field()) f->SetAsInteger(ItemIndex() + 1);
}

// ---- TQORDBMonthComboBox ------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBMonthComboBox, TQORDbNumberComboBox)

void TQORDBMonthComboBox::DeclareProperties(TPropertyTable<TQORDBMonthComboBox>& P) {
  using C = TQORDBMonthComboBox;
  P.Add("MonthFormat", &C::MonthFormat, &C::SetMonthFormat).Default(mfLongName);
  P.Add("AutoComplete", &C::AutoComplete, &C::SetAutoComplete).Default(true);
  RepublishComboSet(P);
}

TQORDBMonthComboBox::TQORDBMonthComboBox(TComponent* AOwner) : TQORDbNumberComboBox(AOwner, 12) {
  SetValue(OptThisMonth());
}

String TQORDBMonthComboBox::NameOf(Word V, bool Long) const {
  if (V < 1 || V > 12) return String();
  return Long ? LongMonthNames[V] : ShortMonthNames[V];
}

Word TQORDBMonthComboBox::DesignValue() const { return OptThisMonth(); }

String TQORDBMonthComboBox::MonthShort() const { return NameOf(Month(), false); }
String TQORDBMonthComboBox::MonthLong() const { return NameOf(Month(), true); }
void TQORDBMonthComboBox::SetMonthShort(const String& S) { SetMonth(MonthName2Month(S)); }
void TQORDBMonthComboBox::SetMonthLong(const String& S) { SetMonth(MonthName2Month(S)); }
void TQORDBMonthComboBox::Today() { SetMonth(OptThisMonth()); }

// ---- TQORDBDOWComboBox --------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBDOWComboBox, TQORDbNumberComboBox)

void TQORDBDOWComboBox::DeclareProperties(TPropertyTable<TQORDBDOWComboBox>& P) {
  using C = TQORDBDOWComboBox;
  P.Add("ISO8601", &C::ISO8601, &C::SetISO8601).Default(false);
  P.Add("DOWFormat", &C::DOWFormat, &C::SetDOWFormat).Default(dowLongName);
  RepublishComboSet(P);
}

TQORDBDOWComboBox::TQORDBDOWComboBox(TComponent* AOwner) : TQORDbNumberComboBox(AOwner, 7) {
  SetValue(static_cast<Word>(DayOfWeek(QORToday())));
}

String TQORDBDOWComboBox::NameOf(Word V, bool Long) const {
  const Word d = FISO ? ISODOW2DOW(V) : V;   // the tables count from Sunday
  if (d < 1 || d > 7) return String();
  return Long ? LongDayNames[d] : ShortDayNames[d];
}

// Today in the control's numbering, so the designer shows today's name in either.
Word TQORDBDOWComboBox::DesignValue() const { return FISO ? ThisISODOW() : ThisDOW(); }

String TQORDBDOWComboBox::DOWShort() const { return NameOf(DOW(), false); }
String TQORDBDOWComboBox::DOWLong() const { return NameOf(DOW(), true); }

void TQORDBDOWComboBox::SetDOWShort(const String& S) {
  const Word d = DayName2DOW(S);
  SetDOW(FISO ? DOW2ISODOW(d) : d);
}

void TQORDBDOWComboBox::SetDOWLong(const String& S) { SetDOWShort(S); }

void TQORDBDOWComboBox::Today() { SetDOW(FISO ? ThisISODOW() : ThisDOW()); }

void TQORDBDOWComboBox::SetISO8601(bool Value) {
  if (Value == FISO) return;
  FISO = Value;
  Reload();   // at once, also before the list is first set up
}

} // namespace qor
