// The data-aware date-time edit.
//
// TQORDbDateTimeEdit binds the base library's two-part date-time editor (TQORBaseDateTimeEdit) to
// one date-time field through an owned TFieldDataLink: a record load shows the field (without
// editing the dataset), the first key puts the dataset into edit state (a dataset that refuses
// beeps and the key is dropped), every change marks the link, and leaving either part writes the
// field (a failing write is retried once after Edit, then the focus goes back to that part with
// its text selected). Ctrl+N clears the field unless it is required; a refusal of the clear
// reaches the caller with nothing changed. Only ftDateTime fields are accepted.
//
//   auto* e = new qor::TQORDbDateTimeEdit(Form);
//   e->SetDataSource(Source); e->SetDataField("stamp");
#pragma once

#include "base/QORDateTimeEdit.h"
#include "platform/db/DB.h"

namespace qor {

class TQORDbDateTimeEdit : public TQORBaseDateTimeEdit {
  VCL_CLASS(TQORDbDateTimeEdit, TQORBaseDateTimeEdit)
public:
  explicit TQORDbDateTimeEdit(vcl::TComponent* AOwner);
  ~TQORDbDateTimeEdit() override;

  vcl::TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(vcl::TDataSource* Value);
  const String& DataField() const { return FDataLink->FieldName(); }
  virtual void SetDataField(const String& Value);
  vcl::TField* Field() const { return FDataLink->Field(); }
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  /// The data link's read-only state.
  bool ReadOnly() const override { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) override;

  void DoChange(vcl::TObject* Sender) override;
  void DoDateExit(vcl::TObject* Sender) override;
  void DoTimeExit(vcl::TObject* Sender) override;
  void SetNull(bool Value) override;

  virtual void ActiveChange(vcl::TObject* Sender);
  virtual void DataChange(vcl::TObject* Sender);
  virtual void EditingChange(vcl::TObject* Sender);
  virtual void UpdateData(vcl::TObject* Sender);

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;

protected:
  bool CanChange() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  /// Writes the record after a part was left; the part gets the focus back when that fails twice.
  void WriteOnExit(vcl::TCustomEdit* Part);
  /// Raises EInvalidFieldType unless Name is a date-time field of an open dataset (or not checkable).
  void CheckField(const String& Name) const;

  vcl::TFieldDataLink* FDataLink = nullptr;
  bool FDataChanging = false;
  bool FRaw = false;   // the stored value is no date the editor can show
};

} // namespace qor
