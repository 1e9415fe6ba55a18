// TQORDbCheckBox: field to box, box to field, the user's toggles and the exit with its retry.
#include "dbother/DbCheckBox.h"

#include "base/QORConvert.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbCheckBox, TQORCustomCheckBox)
void TQORDbCheckBox::DeclareProperties(TPropertyTable<TQORDbCheckBox>& P) {
  using C = TQORDbCheckBox;
  P.Add("DataField", &C::GetDataField, &C::SetDataField);
  P.Add("DataSource", &C::GetDataSource, &C::SetDataSource);
  P.Add("ValueChecked", &C::ValueChecked, &C::SetValueChecked).NoDefault();
  P.Add("ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked).NoDefault();
  PublishCheckBoxSet(P);
  P.Add("ReadOnly", &TQORCustomCheckBox::ReadOnly, &TQORCustomCheckBox::SetReadOnly).Default(false);
}

TQORDbCheckBox::TQORDbCheckBox(TComponent* AOwner) : TQORCustomCheckBox(AOwner), FDataLink(new TFieldDataLink) {
  SetControlStyle(ControlStyle() + csReplicatable);
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnEditingChange([this](TObject* S) { EditingChange(S); });
  FDataLink->SetOnUpdateData([this](TObject* S) { UpdateData(S); });
  FValueChecked = rsTrue();
  FValueUnchecked = rsFalse();
}

TQORDbCheckBox::~TQORDbCheckBox() {
  delete FDataLink;
  FDataLink = nullptr;
}

String TQORDbCheckBox::GetDataField() const { return FDataLink->FieldName(); }
void TQORDbCheckBox::SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
TDataSource* TQORDbCheckBox::GetDataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TQORDbCheckBox::SetDataSource(TDataSource* Value) {
  if (!(FDataLink->DataSourceFixed() && IsLoading())) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TQORDbCheckBox::Notification(TComponent* AComponent, TOperation Operation) {
  TQORCustomCheckBox::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

bool TQORDbCheckBox::GetReadOnly() const { return FDataLink->ReadOnly(); }

void TQORDbCheckBox::SetReadOnly(bool Value) {
  if (Value == FDataLink->ReadOnly()) return;
  FDataLink->SetReadOnly(Value);
  TQORCustomCheckBox::SetReadOnly(Value);
}

void TQORDbCheckBox::CheckValueLists(const String& Checked, const String& Unchecked) {
  const String firstChecked = Trim(ExtractValue(Checked, 1));
  const String firstUnchecked = Trim(ExtractValue(Unchecked, 1));
  if (firstChecked.empty() || firstUnchecked.empty())
    throw EConvertError("A check box value list needs a first value to write");
  if (SameText(Trim(Checked), Trim(Unchecked)) || ValueMatch(Checked, firstUnchecked) ||
      ValueMatch(Unchecked, firstChecked))
    throw EConvertError("The checked and unchecked value lists must tell the two states apart");
}

void TQORDbCheckBox::SetValueChecked(const String& Value) {
  if (Value == FValueChecked) return;
  CheckValueLists(Value, FValueUnchecked);
  FValueChecked = Value;
  DataChange(this);
}

void TQORDbCheckBox::SetValueUnchecked(const String& Value) {
  if (Value == FValueUnchecked) return;
  CheckValueLists(FValueChecked, Value);
  FValueUnchecked = Value;
  DataChange(this);
}

void TQORDbCheckBox::DataChange(TObject*) {
  TCheckBoxState s = cbUnchecked;
  if (TField* f = Field()) {
    if (f->IsNull()) {
      s = cbGrayed;
    } else if (f->DataType() == ftBoolean) {
      s = f->AsBoolean() ? cbChecked : cbUnchecked;
    } else {
      const String text = f->Text();
      s = ValueMatch(FValueChecked, text) ? cbChecked : ValueMatch(FValueUnchecked, text) ? cbUnchecked : cbGrayed;
    }
  }
  if (s == FState) return;
  // Loading a record neither edits the dataset nor clicks.
  FState = s;
  DrawCheckBox();
  DoChange();
}

void TQORDbCheckBox::UpdateData(TObject*) {
  TField* f = Field();
  if (!f) return;
  if (FState == cbGrayed)
    f->Clear();
  else if (f->DataType() == ftBoolean)
    f->SetAsBoolean(Checked());
  else
    f->SetText(ExtractValue(Checked() ? FValueChecked : FValueUnchecked, 1));
}

void TQORDbCheckBox::SetState(TCheckBoxState Value) {
  TField* f = Field();
  if (Value == cbGrayed && f && f->Required()) Value = cbUnchecked;
  if (Value == FState) return;
  if (!GetReadOnly() && f) {
    // A box whose dataset cannot be edited must not show a state the field will never take.
    if (!FDataLink->Edit()) {
      MessageBeep(0);
      return;
    }
    if (FState == cbGrayed && !f->IsNull()) f->Clear();
    FDataLink->Modified();
  }
  FState = Value;
  if (HandleAllocated()) Perform(BM_SETCHECK, static_cast<intptr_t>(Value));
  if (!IsLoading()) Click();
  if (!IsAlive(this)) return;
  DrawCheckBox();
  DoChange();
}

void TQORDbCheckBox::Toggle() {
  if (Field() && !FDataLink->Edit()) {
    MessageBeep(0);
    return;
  }
  TQORCustomCheckBox::Toggle();
  if (!GetReadOnly() && Field()) FDataLink->Modified();
}

void TQORDbCheckBox::KeyProcess(Char& Key) {
  if (Key == 8 || Key == 32)
    FDataLink->Edit();
  else if (Key == 27)
    FDataLink->Reset();
  TQORCustomCheckBox::KeyProcess(Key);
}

void TQORDbCheckBox::CMExit(TMessage& Message) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    try {
      FDataLink->Edit();
      FDataLink->UpdateRecord();
    } catch (...) {
      SetFocus();
      throw;
    }
  }
  TQORCustomCheckBox::CMExit(Message);
}

void TQORDbCheckBox::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

} // namespace qor
