// The field link shared by the data-aware button groups, written once over the radio group and the
// check group.
//
// TQORDbGroupLink<Base> owns the TFieldDataLink and the steps in which the two groups behave the
// same: the DataField and DataSource accessors (the data source is dropped when it is freed),
// ReadOnly (the buttons leave the tab order for good once it is set), CanModify, SetNull (refused on
// a required field; clearing the field puts the dataset into edit state), the keys (Backspace and
// Space edit, Escape resets the link), the actions handed on to the link, the exit with its single
// retry and the data-link message. Each group supplies DataChange and UpdateData.
#pragma once

#include "base/QORSettings.h"
#include "platform/controls/Forms.h"
#include "platform/db/DB.h"

#include <cstdint>

namespace qor {

template <class Base> class TQORDbGroupLink : public Base {
public:
  explicit TQORDbGroupLink(vcl::TComponent* AOwner) : Base(AOwner), FDataLink(new vcl::TFieldDataLink) {
    FDataLink->SetControl(this);
    FDataLink->SetOnDataChange([this](vcl::TObject* S) { DataChange(S); });
    FDataLink->SetOnUpdateData([this](vcl::TObject* S) { UpdateData(S); });
  }
  ~TQORDbGroupLink() override { FreeDataLink(); }

  virtual String GetDataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
  virtual vcl::TDataSource* GetDataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }
  virtual void SetDataSource(vcl::TDataSource* Value) {
    FDataLink->SetDataSource(Value);
    if (Value) Value->FreeNotification(this);
  }
  virtual vcl::TField* GetField() const { return FDataLink ? FDataLink->Field() : nullptr; }
  vcl::TField* Field() const { return GetField(); }
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  bool GetReadOnly() const override { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) override {
    if (Value == FDataLink->ReadOnly()) return;
    FDataLink->SetReadOnly(Value);
    this->FButtonTabStops = false;  // after a read-only phase the buttons stay out of the tab order
    for (int i = 0; i < this->ButtonCount(); ++i) this->Button(i)->SetTabStop(false);
    this->UpdateButtons();
    if (QORNoTabStopOnReadOnly) this->SetTabStop(!Value);
  }
  bool CanModify() override { return FDataLink->Edit(); }
  void SetNull(bool Value) override {
    vcl::TField* f = Field();
    if (Value && f && f->Required()) Value = false;
    Base::SetNull(Value);
    if (this->GetNull() && f && !f->IsNull()) {
      FDataLink->Edit();
      f->Clear();
    }
  }

  virtual void DataChange(vcl::TObject* Sender) = 0;
  virtual void UpdateData(vcl::TObject* Sender) = 0;
  bool ExecuteAction(vcl::TBasicAction* Action) override {
    return Base::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
  }
  bool UpdateAction(vcl::TBasicAction* Action) override {
    return Base::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
  }

protected:
  void KeyPress(vcl::Char& Key) override {
    Base::KeyPress(Key);
    if (Key == 8 || Key == 32)
      FDataLink->Edit();
    else if (Key == 27)
      FDataLink->Reset();
  }
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    Base::Notification(AComponent, Operation);
    if (Operation == vcl::opRemove && FDataLink && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
  }
  /// One retry in edit state, then the focus stays in the group.
  void CMExit(vcl::TMessage& Message) override {
    {
      struct TRestore {
        bool& Flag;
        bool Old;
        ~TRestore() { Flag = Old; }
      } restore{this->FLeaving, this->FLeaving};
      this->FLeaving = true;
      UpdateOnExit();
    }
    Base::CMExit(Message);
  }
  void CMGetDataLink(vcl::TMessage& Message) override { Message.Result = reinterpret_cast<intptr_t>(FDataLink); }

  /// Deletes the link now (a group whose own members the link's last call may read frees it first).
  void FreeDataLink() {
    delete FDataLink;
    FDataLink = nullptr;
  }

  vcl::TFieldDataLink* FDataLink;

private:
  void UpdateOnExit() {
    try {
      FDataLink->UpdateRecord();
    } catch (...) {
      try {
        FDataLink->Edit();
        FDataLink->UpdateRecord();
      } catch (...) {
        // The current button, else the first one, else the group itself (a group without buttons).
        const int i = this->ItemIndex();
        vcl::TWinControl* target = this->ButtonCount() == 0 ? static_cast<vcl::TWinControl*>(this)
                                   : i >= 0 && i < this->ButtonCount() ? this->Button(i)
                                                                       : this->Button(0);
        if (target->CanFocus()) target->SetFocus();
        throw;
      }
    }
  }
};

} // namespace qor
