// Fuzzes the typed-text conversion of the date, time, month, weekday and fraction edits and of the
// two-part date-time editor: no text may crash a control, and whatever value a control takes from
// a text must come back from the text it then shows, read by a second control of the same kind.
// The first byte picks the date layout, the two-digit rule and the weekday numbering; the rest is
// the text typed.
#include "base/QORDateTimeEdit.h"
#include "base/QORSettings.h"
#include "dbdate/DbDateEdit.h"
#include "dbdate/DbMonthEdit.h"
#include "dbdate/DbTimeEdit.h"
#include "dbnum/DbFractionEdit.h"
#include "platform/controls/Forms.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace vcl;
using namespace qor;

/// A form with two edits of each kind bound to one record, built once.
struct TFuzzForm {
  TFuzzForm() {
    Form = new TForm(nullptr);
    Data = new TMemDataSet(Form);
    Data->FieldDefs()->Add("d", ftDate);
    Data->FieldDefs()->Add("t", ftTime);
    Data->FieldDefs()->Add("m", ftInteger);
    Data->FieldDefs()->Add("w", ftInteger);
    Data->FieldDefs()->Add("f", ftFloat);
    Data->LoadFromCSVText("d,t,m,w,f\n2024-02-28,08:15:00,3,2,1.5\n");
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    for (int i = 0; i < 2; ++i) {
      Date[i] = Bind<TQORDbDateEdit>("d");
      Time[i] = Bind<TQORDbTimeEdit>("t");
      Time[i]->SetFormatType(tfCustom);  // every digit of the value is shown
      Time[i]->SetFormat("hh:nn:ss.zzz");
      Month[i] = Bind<TQORDbMonthEdit>("m");
      Dow[i] = Bind<TQORDbDOWEdit>("w");
      Fract[i] = Bind<TQORDbFractEdit>("f");
    }
    DateTime[0] = new TQORBaseDateTimeEdit(Form);
    DateTime[1] = new TQORBaseDateTimeEdit(Form);
    Data->Open();
  }
  template <class T> T* Bind(const char* Field) {
    T* e = new T(Form);
    e->SetDataSource(Source);
    e->SetDataField(Field);
    return e;
  }

  TForm* Form;
  TMemDataSet* Data;
  TDataSource* Source;
  TQORDbDateEdit* Date[2];
  TQORDbTimeEdit* Time[2];
  TQORDbMonthEdit* Month[2];
  TQORDbDOWEdit* Dow[2];
  TQORDbFractEdit* Fract[2];
  TQORBaseDateTimeEdit* DateTime[2];
};

/// The value edit A takes from Text, then the value edit B takes from what A shows: they match.
template <class E, class V> void RoundTrip(E* A, E* B, const std::string& Text, const std::function<V(E*)>& Value) {
  try {
    A->SetStrValue(Text);
  } catch (const Exception&) {
    return;  // refused text: nothing to compare
  }
  const V v = Value(A);
  A->DisplayText();
  const String shown = A->Text();
  B->SetStrValue(shown + " ");  // a text B never rendered itself, so it is read
  B->SetStrValue(shown);
  if (!(Value(B) == v)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static TFuzzForm* form = new TFuzzForm();
  TLocaleSettingsSaver locale;
  TQORSettingsSaver settings;
  const char* layouts[] = {"m/d/yyyy", "dd.mm.yyyy", "yyyy-mm-dd", "d-mmm-yyyy"};
  const Char seps[] = {U'/', U'.', U'-', U'-'};
  ShortDateFormat = layouts[Data[0] & 3];
  DateSeparator = seps[Data[0] & 3];
  const bool iso = (Data[0] >> 4) & 1;
  const std::string text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  for (int i = 0; i < 2; ++i) {
    form->Date[i]->SetYearDigitType(static_cast<TQOR2DigitYr>((Data[0] >> 2) % 3));
    form->Dow[i]->SetISO8601(iso);
  }

  RoundTrip<TQORDbDateEdit, double>(form->Date[0], form->Date[1], text, [](TQORDbDateEdit* E) { return E->GetDateValue(); });
  RoundTrip<TQORDbTimeEdit, double>(form->Time[0], form->Time[1], text, [](TQORDbTimeEdit* E) { return E->GetDTValue(); });
  RoundTrip<TQORDbMonthEdit, int>(form->Month[0], form->Month[1], text, [](TQORDbMonthEdit* E) { return int(E->GetMonth()); });
  RoundTrip<TQORDbDOWEdit, int>(form->Dow[0], form->Dow[1], text, [](TQORDbDOWEdit* E) { return int(E->GetDOW()); });
  // The fraction is compared: a typed decimal gives the float it reads, its fraction is shown.
  RoundTrip<TQORDbFractEdit, long double>(form->Fract[0], form->Fract[1], text,
                                          [](TQORDbFractEdit* E) { return Fraction2Float(E->GetFraction()); });

  // The two-part editor: an accepted date part shows and reads back to the same day.
  TQORBaseDateTimeEdit* a = form->DateTime[0];
  a->SetText(text + " 00:00:00");
  try {
    const double v = a->GetDateTime();
    form->DateTime[1]->SetText(a->DatePart()->Text() + " " + a->TimePart()->Text());
    if (form->DateTime[1]->GetDateTime() != v) std::abort();
  } catch (const EConvertError&) {
  }
  form->Data->Cancel();
  return 0;
}
