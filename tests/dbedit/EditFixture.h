// The data-aware edit tests' fixture: a shown form over an in-memory dataset of three people, and
// a scoped copy of the base library's globals.
#pragma once

#include "base/QORSettings.h"
#include "dbedit/DbEdit.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

namespace qortest {

/// name String(20), city String(30), note String(20) required, qty Integer, price Float.
/// Record 2 has a null name and a null qty.
class TEditFixture : public ::testing::Test {
protected:
  TEditFixture() : F(D.F), Data(D.Data), Source(D.Source) {
    auto* defs = Data->FieldDefs();
    defs->Add("name", vcl::ftString, 20);
    defs->Add("city", vcl::ftString, 30);
    defs->Add("note", vcl::ftString, 20, true);
    defs->Add("qty", vcl::ftInteger);
    defs->Add("price", vcl::ftFloat);
    Data->LoadFromCSVText("name,city,note,qty,price\n"
                          "Ada,London,first,3,1.5\n"
                          ",Paris,second,,2.25\n"
                          "Linus,Helsinki,third,5,3\n");
  }

  template <typename T> T* Bind(const std::string& Name, const std::string& FieldName) {
    return D.Bind<T>(Name, FieldName);
  }
  void Start() { D.Start(); }
  vcl::TField* FieldOf(const char* Name) const { return D.FieldOf(Name); }

  qor::TQORSettingsSaver Settings;   // every global restored after the test
  TDataFormFixture D;
  TFormFixture& F;
  vcl::TMemDataSet* Data;
  vcl::TDataSource* Source;
};

} // namespace qortest
