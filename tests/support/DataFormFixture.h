// A shown form with a data source over an in-memory dataset, for tests of data-aware controls.
//
//   qortest::TDataFormFixture D;                   // form, "Data" (TMemDataSet), "Source"
//   D.Data->FieldDefs()->Add("qty", vcl::ftInteger);
//   D.Data->LoadFromCSVText("qty\n3\n\n");          // an empty value is null
//   auto* e = D.Bind<qor::TQORDbIntEdit>("QtyEdit", "qty");
//   D.Start();                                      // opens the dataset, shows the form
//   D.F.Focus("QtyEdit"); D.F.Type("12"); D.F.Tab();
//
// Composition over TFormFixture: every input helper is D.F's. The dataset and the source are owned
// by the form, so they go with it.
#pragma once

#include "platform/db/MemDataSet.h"
#include "support/FormFixture.h"

#include <string>

namespace qortest {

class TDataFormFixture {
public:
  TDataFormFixture() {
    Data = new vcl::TMemDataSet(F.Form());
    Data->SetName("Data");
    Source = new vcl::TDataSource(F.Form());
    Source->SetName("Source");
    Source->SetDataSet(Data);
  }

  /// Adds a control of class T named Name, bound to FieldName through Source.
  template <typename T> T* Bind(const std::string& Name, const std::string& FieldName) {
    T* c = F.Add<T>(Name);
    c->SetDataSource(Source);
    c->SetDataField(FieldName);
    return c;
  }
  /// Opens the dataset and shows the form (the focus enters its first tab stop).
  void Start() {
    Data->Open();
    F.Show();
  }
  vcl::TField* FieldOf(const std::string& Name) const { return Data->FieldByName(Name); }

  TFormFixture F;
  vcl::TMemDataSet* Data = nullptr;
  vcl::TDataSource* Source = nullptr;
};

} // namespace qortest
