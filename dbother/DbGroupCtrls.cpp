// TQORDbRadioGroup and TQORDbCheckGroup: field to group, group to field, the user's choices, the
// exit with its retry.
#include "dbother/DbGroupCtrls.h"

#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "platform/controls/Forms.h"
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

/// The exit of both groups: one retry in edit state, then the focus stays in the group.
template <class G> void GroupExit(G* Group, TFieldDataLink* Link, bool& Leaving) {
  TFlagGuard leaving(Leaving);
  try {
    Link->UpdateRecord();
  } catch (...) {
    try {
      Link->Edit();
      Link->UpdateRecord();
    } catch (...) {
      // The current button, else the first one, else the group itself (a group without buttons).
      const int i = Group->ItemIndex();
      TWinControl* target = Group->ButtonCount() == 0 ? static_cast<TWinControl*>(Group)
                            : i >= 0 && i < Group->ButtonCount() ? Group->Button(i)
                                                                 : Group->Button(0);
      if (target->CanFocus()) target->SetFocus();
      throw;
    }
  }
}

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
    : TQORCustomRadioGroup(AOwner), FDataLink(new TFieldDataLink), FValues(new TStringList) {
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
  FDataLink->SetOnActiveChange([this](TObject* S) { ActiveChange(S); });
}

TQORDbRadioGroup::~TQORDbRadioGroup() {
  delete FDataLink;
  FDataLink = nullptr;
  delete FValues;
}

String TQORDbRadioGroup::GetDataField() const { return FDataLink->FieldName(); }
void TQORDbRadioGroup::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
TDataSource* TQORDbRadioGroup::GetDataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }
TField* TQORDbRadioGroup::GetField() const { return FDataLink ? FDataLink->Field() : nullptr; }

void TQORDbRadioGroup::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TQORDbRadioGroup::Notification(TComponent* AComponent, TOperation Operation) {
  TQORCustomRadioGroup::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

void TQORDbRadioGroup::ActiveChange(TObject*) {
  if (!FDataLink->Active() || !FDataIsIndex) return;
  TField* f = Field();
  if (f && !IsIntegerType(f->DataType())) throw EInvalidFieldType(rsIntOnly());
}

bool TQORDbRadioGroup::GetReadOnly() const { return FDataLink->ReadOnly(); }

void TQORDbRadioGroup::SetReadOnly(bool Value) {
  if (Value == FDataLink->ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  FButtonTabStops = false;  // after a read-only phase the buttons stay out of the tab order
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetTabStop(false);
  UpdateButtons();
  if (QORNoTabStopOnReadOnly) SetTabStop(!Value);
}

bool TQORDbRadioGroup::CanModify() { return FDataLink->Edit(); }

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

void TQORDbRadioGroup::SetNull(bool Value) {
  TField* f = Field();
  if (Value && f && f->Required()) Value = false;
  TQORCustomRadioGroup::SetNull(Value);
  if (GetNull() && f && !f->IsNull()) {
    FDataLink->Edit();
    f->Clear();
  }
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

void TQORDbRadioGroup::KeyPress(Char& Key) {
  TQORCustomRadioGroup::KeyPress(Key);
  if (Key == 8 || Key == 32)
    FDataLink->Edit();
  else if (Key == 27)
    FDataLink->Reset();
}

bool TQORDbRadioGroup::ExecuteAction(TBasicAction* Action) {
  return TQORCustomRadioGroup::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TQORDbRadioGroup::UpdateAction(TBasicAction* Action) {
  return TQORCustomRadioGroup::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

void TQORDbRadioGroup::CMExit(TMessage& Message) {
  GroupExit(this, FDataLink, FLeaving);
  TQORCustomRadioGroup::CMExit(Message);
}

void TQORDbRadioGroup::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

// ---- TQORDbCheckGroup -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDbCheckGroup, TQORCustomCheckGroup)
void TQORDbCheckGroup::DeclareProperties(TPropertyTable<TQORDbCheckGroup>& P) {
  using C = TQORDbCheckGroup;
  P.Add("DataField", &C::GetDataField, &C::SetDataField);
  P.Add("DataSource", &C::GetDataSource, &C::SetDataSource);
  P.Add("ReadOnly", &TQORButtonGroup::ReadOnly, &TQORButtonGroup::SetReadOnly).Default(false);
  PublishGroupSet(P);
}

TQORDbCheckGroup::TQORDbCheckGroup(TComponent* AOwner) : TQORCustomCheckGroup(AOwner), FDataLink(new TFieldDataLink) {
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
}

TQORDbCheckGroup::~TQORDbCheckGroup() {
  delete FDataLink;
  FDataLink = nullptr;
}

String TQORDbCheckGroup::GetDataField() const { return FDataLink->FieldName(); }
void TQORDbCheckGroup::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
TDataSource* TQORDbCheckGroup::GetDataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }
TField* TQORDbCheckGroup::GetField() const { return FDataLink ? FDataLink->Field() : nullptr; }

void TQORDbCheckGroup::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TQORDbCheckGroup::Notification(TComponent* AComponent, TOperation Operation) {
  TQORCustomCheckGroup::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

bool TQORDbCheckGroup::GetReadOnly() const { return FDataLink->ReadOnly(); }

void TQORDbCheckGroup::SetReadOnly(bool Value) {
  if (Value == FDataLink->ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  FButtonTabStops = false;  // after a read-only phase the buttons stay out of the tab order
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetTabStop(false);
  UpdateButtons();
  if (QORNoTabStopOnReadOnly) SetTabStop(!Value);
}

bool TQORDbCheckGroup::CanModify() { return FDataLink->Edit(); }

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

void TQORDbCheckGroup::SetNull(bool Value) {
  TField* f = Field();
  if (Value && f && f->Required()) Value = false;
  TQORCustomCheckGroup::SetNull(Value);
  if (GetNull() && f && !f->IsNull()) {
    FDataLink->Edit();
    f->Clear();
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

void TQORDbCheckGroup::KeyPress(Char& Key) {
  TQORCustomCheckGroup::KeyPress(Key);
  if (Key == 8 || Key == 32)
    FDataLink->Edit();
  else if (Key == 27)
    FDataLink->Reset();
}

bool TQORDbCheckGroup::ExecuteAction(TBasicAction* Action) {
  return TQORCustomCheckGroup::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TQORDbCheckGroup::UpdateAction(TBasicAction* Action) {
  return TQORCustomCheckGroup::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

void TQORDbCheckGroup::CMExit(TMessage& Message) {
  GroupExit(this, FDataLink, FLeaving);
  TQORCustomCheckGroup::CMExit(Message);
}

void TQORDbCheckGroup::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

} // namespace qor
