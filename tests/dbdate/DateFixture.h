// A form with one date-family edit "E" bound to a field of an in-memory dataset and a plain edit
// "Other" to leave it for. The clock stands at Wednesday 15 July 2026, 10:30; the date formats
// are day-first ("dd/mm/yyyy") with 24-hour times, whatever the machine's locale. Settings, locale
// and clock are restored after every test.
#pragma once

#include "base/QORSettings.h"
#include "dbdate/DbDateEdit.h"
#include "dbdate/DbMonthEdit.h"
#include "dbdate/DbTimeEdit.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace datetest {

using namespace vcl;
using namespace qor;

/// The columns every test dataset has.
inline const char* const kColumns = "y,m,w,d,t,dt,f,s";

inline TDateTime Day(int Y, int M, int D) { return EncodeDate(Y, M, D); }
inline TDateTime At(int H, int N, int S = 0) { return EncodeTime(H, N, S, 0); }

class DateEditTest : public ::testing::Test {
protected:
  DateEditTest() : UseClock(&Clock, vcl::Clock, vcl::SetClock) {
    ResetBeepCount();
    ShortDateFormat = "dd/mm/yyyy";
    LongDateFormat = "dddd d mmmm yyyy";
    DateSeparator = U'/';
    ShortTimeFormat = "hh:nn";
    LongTimeFormat = "hh:nn:ss";
    TimeSeparator = U':';
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("y", ftInteger);
    DS->FieldDefs()->Add("m", ftInteger);
    DS->FieldDefs()->Add("w", ftInteger);
    DS->FieldDefs()->Add("d", ftDate);
    DS->FieldDefs()->Add("t", ftTime);
    DS->FieldDefs()->Add("dt", ftDateTime);
    DS->FieldDefs()->Add("f", ftFloat);
    DS->FieldDefs()->Add("s", ftString, 20);
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
  }

  /// Opens the dataset with one record whose field Name holds Value (CSV text; empty is null).
  void Record(const std::string& Name, const std::string& Value) { Records(Name, {Value}); }
  /// Opens the dataset with one record per value of the field Name.
  void Records(const std::string& Name, const std::vector<std::string>& Values) {
    DS->Close();
    std::string csv = std::string(kColumns) + "\n";
    for (const std::string& v : Values) csv += Row(Name, v) + "\n";
    DS->LoadFromCSVText(csv);
    DS->Open();
  }

  /// Creates the edit "E" (Setup runs before binding), binds it to Field and shows the form.
  template <class T> T* Make(const std::string& Field, const std::function<void(T*)>& Setup = {}) {
    T* e = F.Add<T>("E");
    if (Setup) Setup(e);
    e->SetDataSource(Src);
    e->SetDataField(Field);
    F.Add<TEdit>("Other");
    F.Show();
    return e;
  }

  /// Focuses "E", selects its whole text and types Text over it.
  void Retype(const std::string& Text) {
    F.Focus("E");
    F.Press('A', {ssCtrl});
    F.Type(Text);
  }
  /// Leaves "E" for "Other" with the Tab key.
  void Leave() { F.Tab(); }

  TField* Fld(const std::string& Name) const { return DS->FieldByName(Name); }

  // Declared first: restored last, after the form is gone.
  TQORSettingsSaver Settings;
  TLocaleSettingsSaver Locale;
  TFixedClock Clock{EncodeDate(2026, 7, 15) + EncodeTime(10, 30, 0, 0)};
  TServiceOverride<TClockService> UseClock;
  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;

private:
  static std::string Row(const std::string& Name, const std::string& Value) {
    std::string row, cols = kColumns;
    size_t start = 0;
    bool first = true;
    while (start <= cols.size()) {
      const size_t comma = cols.find(',', start);
      const std::string col = cols.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!first) row += ",";
      first = false;
      if (col == Name) row += Value;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return row;
  }
};

} // namespace datetest
