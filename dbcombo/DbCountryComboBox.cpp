// TQORDbCountryComboBox.
#include "dbcombo/DbCountryComboBox.h"

#include "base/QORCountries.h"
#include "base/QORResStrings.h"

#include <cstdint>

namespace qor {

using namespace vcl;

namespace {

// Each item carries its country's position in the table, as position + 1 (no item carries nil).
TObject* PosTag(int Pos) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(Pos) + 1); }
int PosOf(const TObject* T) { return static_cast<int>(reinterpret_cast<intptr_t>(T)) - 1; }

} // namespace

VCL_IMPLEMENT_CLASS(TQORDbCountryComboBox, TQORDbCustomComboBox)

void TQORDbCountryComboBox::DeclareProperties(TPropertyTable<TQORDbCountryComboBox>& P) {
  using C = TQORDbCountryComboBox;
  P.Add("StoreName", &C::StoreName, &C::SetStoreName).Default(false);
  P.Add("AutoComplete", &C::AutoComplete, &C::SetAutoComplete).Default(true);
  P.Redeclare<int>("Width").Default(200);
  RepublishComboSet(P);
}

TQORDbCountryComboBox::TQORDbCountryComboBox(TComponent* AOwner) : TQORDbCustomComboBox(AOwner) {
  SetWidth(200);
}

String TQORDbCountryComboBox::ISOA2() const { return FIndex < 0 ? String() : QORCountryList()[FIndex].ISOCode; }

String TQORDbCountryComboBox::DisplayName() const { return FIndex < 0 ? String() : QORCountryList()[FIndex].Name; }

TQORCountryRec TQORDbCountryComboBox::CurrCountry() const {
  return FIndex < 0 ? TQORCountryRec() : QORCountryList()[FIndex];
}

void TQORDbCountryComboBox::SetISOA2(const String& Value) {
  FIndex = CountryISO2Pos(QORCountryList(), Value);
  DisplayText();
}

void TQORDbCountryComboBox::SetDisplayName(const String& Value) {
  FIndex = CountryName2Pos(QORCountryList(), Value);
  DisplayText();
}

void TQORDbCountryComboBox::LoadItems() {
  const TQORCountryList& list = QORCountryList();
  SetSorted(false);
  Items()->BeginUpdate();
  Items()->Clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i].NotInList) Items()->AddObject(list[i].Name, PosTag(static_cast<int>(i)));
  Items()->EndUpdate();
  SetSorted(true);   // alphabetical by name, each item keeping its position
  DisplayText();
}

void TQORDbCountryComboBox::DisplayText() {
  if (FIndex < 0) {
    if (ItemsLoaded()) SetItemIndex(-1);
    SetShownText(String());
    return;
  }
  // A country kept out of the list is shown without a selection.
  if (ItemsLoaded()) SetItemIndex(Items()->IndexOfObject(PosTag(FIndex)));
  SetShownText(QORCountryList()[FIndex].Name);
}

void TQORDbCountryComboBox::Change() {
  TQORDbCustomComboBox::Change();
  if (!IsAlive(this) || FDataChanging) return;
  // A change the dataset refused (read-only) leaves the country as it was.
  if (Field() && !FDataLink->Editing()) return;
  // What the user ends with: the selection, else a typed text that names a country.
  const int i = ItemIndex();
  FIndex = i >= 0 ? PosOf(Items()->Objects(i)) : CountryName2Pos(QORCountryList(), Text());
}

void TQORDbCountryComboBox::SetDataField(const String& Value) {
  SetCheckedDataField(Value, &TQORDbCustomComboBox::IsStringField, rsStringOnly());
}

void TQORDbCountryComboBox::ActiveChange(TObject* Sender) {
  TQORDbCustomComboBox::ActiveChange(Sender);
  CheckActiveField(&TQORDbCustomComboBox::IsStringField, rsStringOnly());
}

void TQORDbCountryComboBox::DataChange(TObject*) {
  const TLoadGuard guard(*this);
  if (TField* f = Field()) {
    const String v = f->IsNull() ? String() : f->AsString();
    if (FStoreName)
      SetDisplayName(v);
    else
      SetISOA2(v);
  } else {
    SetShownText(Designing() ? Name() : String());
  }
  FHeldText = Text();
}

void TQORDbCountryComboBox::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FIndex < 0)
    f->SetAsString(String());
  else
    f->SetAsString(FStoreName ? QORCountryList()[FIndex].Name : QORCountryList()[FIndex].ISOCode);
}

} // namespace qor
