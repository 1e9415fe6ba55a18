// A shown form with a data source over an in-memory dataset of three people, and a scoped copy
// of the base library's globals, for the data-aware edit tests.
#pragma once

#include "base/QORSettings.h"
#include "dbedit/DbEdit.h"
#include "platform/db/MemDataSet.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

namespace qortest {

/// name String(20) required-free, city String(30), note String(20) required, qty Integer,
/// price Float with different display and edit formats. Record 2 has a null name.
class TEditFixture : public ::testing::Test {
protected:
  TEditFixture() {
    Data = new vcl::TMemDataSet(F.Form());
    Data->SetName("People");
    auto* defs = Data->FieldDefs();
    defs->Add("name", vcl::ftString, 20);
    defs->Add("city", vcl::ftString, 30);
    defs->Add("note", vcl::ftString, 20, true);
    defs->Add("qty", vcl::ftInteger);
    defs->Add("price", vcl::ftFloat);
    Data->LoadFromCSVText("name,city,note,qty,price\n"
                          "Ada,London,first,3,1.5\n"
                          ",Paris,second,4,2.25\n"
                          "Linus,Helsinki,third,5,3\n");
    Source = new vcl::TDataSource(F.Form());
    Source->SetName("Source");
    Source->SetDataSet(Data);
  }

  /// Adds a bound edit of class T named Name on DataField.
  template <typename T> T* Bind(const std::string& Name, const std::string& FieldName) {
    T* e = F.Add<T>(Name);
    e->SetDataSource(Source);
    e->SetDataField(FieldName);
    return e;
  }
  /// Opens the dataset and shows the form.
  void Start() {
    Data->Open();
    F.Show();
  }
  vcl::TField* FieldOf(const char* Name) const { return Data->FieldByName(Name); }

  qor::TQORSettingsSaver Settings;   // every global restored after the test
  TFormFixture F;
  vcl::TMemDataSet* Data = nullptr;
  vcl::TDataSource* Source = nullptr;
};

} // namespace qortest
