// The data-aware country combo box.
//
// TQORDbCountryComboBox picks a country of the base library's country table (QORCountryList,
// from iso-codes) and stores its two-letter ISO 3166-1 code, or with StoreName its display name,
// in a string field. The list shows the display names in alphabetical order, each item carrying
// its country's position in the table. A code in the field is matched ignoring case ("fr" is
// France); anything else (a three-letter code, an unknown name) selects nothing and shows an
// empty text, and it is not rewritten unless the user chooses. What is written is what the user
// ends with: the selected item, or a typed text equal to a display name (ignoring case).
//
//   auto* c = new qor::TQORDbCountryComboBox(Form);
//   c->SetParent(Form);
//   c->SetDataSource(Source); c->SetDataField("country");   // holds "FR", "DE" ...
#pragma once

#include "dbcombo/DbComboBox.h"

namespace qor {

class TQORDbCountryComboBox : public TQORDbCustomComboBox {
  VCL_CLASS(TQORDbCountryComboBox, TQORDbCustomComboBox)
public:
  explicit TQORDbCountryComboBox(vcl::TComponent* AOwner);

  /// The field holds the display name instead of the ISO code.
  bool StoreName() const { return FStoreName; }
  void SetStoreName(bool Value) { FStoreName = Value; }
  /// The current country's ISO code ("" when none); writing looks the code up (ignoring case).
  String ISOA2() const;
  void SetISOA2(const String& Value);
  /// The current country's display name ("" when none); writing looks the name up.
  String DisplayName() const;
  void SetDisplayName(const String& Value);
  /// A copy of the current country's record; an empty record when none.
  TQORCountryRec CurrCountry() const;
  /// The position of the current country in QORCountryList(), -1 for none.
  int CountryIndex() const { return FIndex; }

  void LoadItems() override;
  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;

protected:
  void Change() override;

private:
  int FIndex = -1;
  bool FStoreName = false;
};

} // namespace qor
