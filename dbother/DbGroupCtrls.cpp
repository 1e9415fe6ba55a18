// TQORDbRadioGroup and TQORDbCheckGroup: field to group, group to field, the user's choices (the
// link steps both share live in DbGroupLink.h).
#include "dbother/DbGroupCtrls.h"

#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"

namespace qor {

using namespace vcl;

namespace {

struct TFlagGuard {
  bool& Flag;
  bool Old;
  explicit TFlagGuard(bool& F) : Flag(F), Old(F) { Flag = true; }
  ~TFlagGuard() { Flag = Old; }
};

bool IsIntegerType(TFieldType T) { return T == ftSmallint || T == ftInteger || T == ftWord || T == ftLargeint; }

} // namespace

// ---- TQORDbRadioGroup -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbRadioGroup, TQORCustomRadioGroup)
void TQORDbRadioGroup::DeclareProperties(TPropertyTable<TQORDbRadioGroup>& P) {
  using C = TQORDbRadioGroup;
  P.Add("DataIsIndex", &C::DataIsIndex, &C::SetDataIsIndex).Default(false);
  P.Add("DataField", &C::GetDataField, &C::SetDataField);
  P.Add("DataSource", &C::GetDataSource, &C::SetDataSource);
  P.Add("ReadOnly", &TQORButtonGroup::ReadOnly, &TQORButtonGroup::SetReadOnly).Default(false);
  PublishGroupSet(P);
  P.Add("Values", &C::Values, &C::SetValues);
}

TQORDbRadioGroup::TQORDbRadioGroup(TComponent* AOwner)
    : TQORDbGroupLink<TQORCustomRadioGroup>(AOwner), FValues(new TStringList) {
  FDataLink->SetOnActiveChange([this](TObject* S) { ActiveChange(S); });
}

TQORDbRadioGroup::~TQORDbRadioGroup() {
  FreeDataLink();  // before the values its last data change may read
  delete FValues;
}

void TQORDbRadioGroup::ActiveChange(TObject*) {
  if (!FDataLink->Active() || !FDataIsIndex) return;
  TField* f = Field();
  if (f && !IsIntegerType(f->DataType())) throw EInvalidFieldType(rsIntOnly());
}

String TQORDbRadioGroup::GetButtonValue(int Index) const {
  if (Index >= 0 && Index < FValues->Count() && !FValues->Strings(Index).empty()) return FValues->Strings(Index);
  if (Index >= 0 && Index < Items()->Count()) return Items()->Strings(Index);
  return String();
}

void TQORDbRadioGroup::SetValue(const String& Text) {
  if (Text == FValue) return;
  {
    TFlagGuard guard(FSettingValue);
    int found = -1;
    for (int i = 0; i < Items()->Count(); ++i)
      if (GetButtonValue(i) == Text) {
        found = i;
        break;
      }
    SetItemIndex(found);
  }
  FValue = Text;
}

void TQORDbRadioGroup::SetItemIndex(int Value) {
  if (Value == ItemIndex()) return;
  if (!GetReadOnly() && !FDataChanging) {
    FDataLink->Edit();
    FDataLink->Modified();
  }
  TQORCustomRadioGroup::SetItemIndex(Value);
}

void TQORDbRadioGroup::SetItems(TStrings* Value) {
  Items()->Assign(Value);
  // The same field text may now belong to another button: the text value is looked up again.
  FValue = String();
  DataChange(this);
}

void TQORDbRadioGroup::SetValues(TStrings* Value) {
  FValues->Assign(Value);
  FValue = String();
  DataChange(this);
}

void TQORDbRadioGroup::Click() {
  if (FSettingValue) return;
  TQORCustomRadioGroup::Click();
  if (ItemIndex() >= 0) SetValue(GetButtonValue(ItemIndex()));
  if (FDataLink->Editing()) FDataLink->Modified();
}

void TQORDbRadioGroup::DataChange(TObject*) {
  FDataChanging = true;
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FDataChanging};
  TField* f = Field();
  if (!f || f->IsNull()) {
    SetItemIndex(-1);
  } else if (FDataIsIndex) {
    int n = -1;
    try {
      n = f->AsInteger();
    } catch (const Exception&) {
      // A stored value that is not a number selects nothing and is never rewritten.
      n = -1;
    }
    SetItemIndex(n >= 0 && n < Items()->Count() ? n : -1);
    if (ItemIndex() >= 0) SetValue(GetButtonValue(ItemIndex()));
  } else {
    SetValue(f->Text());
  }
  UpdateFocus();
}

void TQORDbRadioGroup::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FDataIsIndex)
    f->SetAsInteger(ItemIndex());
  else
    f->SetText(FValue);
}

// ---- TQORDbCheckGroup -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbCheckGroup, TQORCustomCheckGroup)
void TQORDbCheckGroup::DeclareProperties(TPropertyTable<TQORDbCheckGroup>& P) {
  using C = TQORDbCheckGroup;
  P.Add("DataField", &C::GetDataField, &C::SetDataField);
  P.Add("DataSource", &C::GetDataSource, &C::SetDataSource);
  P.Add("ReadOnly", &TQORButtonGroup::ReadOnly, &TQORButtonGroup::SetReadOnly).Default(false);
  PublishGroupSet(P);
}

TQORDbCheckGroup::TQORDbCheckGroup(TComponent* AOwner) : TQORDbGroupLink<TQORCustomCheckGroup>(AOwner) {}

void TQORDbCheckGroup::SetValue(int Value) {
  // The dataset goes into edit state first: from browsing, Edit reloads the record, which must not
  // overwrite the value being set.
  const bool mark = !GetReadOnly() && !FDataChanging;
  if (mark) FDataLink->Edit();
  TQORCustomCheckGroup::SetValue(Value);
  if (mark) FDataLink->Modified();
}

void TQORDbCheckGroup::Click() {
  TQORCustomCheckGroup::Click();
  if (!GetReadOnly() && !FDataChanging) {
    FDataLink->Edit();
    FDataLink->Modified();
  }
}

void TQORDbCheckGroup::DataChange(TObject*) {
  TFlagGuard guard(FDataChanging);
  TField* f = Field();
  if (!f) return;
  if (f->IsNull()) {
    TQORCustomCheckGroup::SetNull(true);
    return;
  }
  int v = 0;
  try {
    v = f->AsInteger();
  } catch (const Exception&) {
    // A stored value that is not an integer shows null and is never rewritten.
    TQORCustomCheckGroup::SetNull(true);
    return;
  }
  SetValue(v);
}

void TQORDbCheckGroup::UpdateData(TObject*) {
  if (TField* f = Field()) f->SetAsInteger(Value());
}

} // namespace qor
