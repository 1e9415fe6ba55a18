// A form with one typed edit "E" bound to a field of an in-memory dataset, and a plain edit
// "Other" to leave it for. The settings and locale are saved and restored around every test.
#pragma once

#include "base/QORSettings.h"
#include "dbnum/DbCurrEdit.h"
#include "dbnum/DbNumEdit.h"
#include "platform/db/MemDataSet.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace numtest {

using namespace vcl;
using namespace qor;

/// The columns every test dataset has.
inline const char* const kColumns = "i,si,w,big,f,cur,hund,s";

class NumEditTest : public ::testing::Test {
protected:
  NumEditTest() {
    ResetBeepCount();
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("i", ftInteger);
    DS->FieldDefs()->Add("si", ftSmallint);
    DS->FieldDefs()->Add("w", ftWord);
    DS->FieldDefs()->Add("big", ftLargeint);
    DS->FieldDefs()->Add("f", ftFloat);
    DS->FieldDefs()->Add("cur", ftCurrency);
    DS->FieldDefs()->Add("hund", ftInteger);
    DS->FieldDefs()->Add("s", ftString, 20);
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
  }

  /// Opens the dataset with one record whose field Name holds Value (CSV text; empty is null).
  void Record(const std::string& Name, const std::string& Value) {
    DS->Close();
    DS->LoadFromCSVText(std::string(kColumns) + "\n" + Row(Name, Value) + "\n");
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

  /// Focuses "E" with the caret at the end (nothing selected).
  void Enter() {
    F.Focus("E");
    F.Press(VK_END);
  }
  /// Leaves "E" for "Other" with the Tab key.
  void Leave() { F.Tab(); }

  TField* Fld(const std::string& Name) const { return DS->FieldByName(Name); }
  std::string Text(TControl* C) const { return static_cast<TCustomEdit*>(C)->Text(); }

  // Declared first: restored last, after the form is gone.
  TQORSettingsSaver Settings;
  TLocaleSettingsSaver Locale;
  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;

private:
  static std::string Row(const std::string& Name, const std::string& Value) {
    std::string row, cols = kColumns;
    size_t start = 0;
    while (start <= cols.size()) {
      const size_t comma = cols.find(',', start);
      const std::string col = cols.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!row.empty() || start > 0) row += ",";
      if (col == Name) row += Value;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return row;
  }
};

} // namespace numtest
