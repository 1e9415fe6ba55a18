// The data-aware check box: TQORDbCheckBox.
//
// The base library's three-state box bound to one field. A Boolean field maps to checked and
// unchecked; any other field is compared as text with two value lists (alternatives separated by
// ';', the first one written): ValueChecked is tried first, then ValueUnchecked, and a text that
// matches neither, or a null field, shows grayed. The user's change (Space, a click) puts the
// dataset into edit state and marks the link; the field is written when the record is updated
// (leaving the box, which retries once, or posting). A box whose dataset cannot be edited beeps and
// changes nothing. Value lists that could be read back as the other state are refused
// (EConvertError from the setter), so nothing ambiguous is ever written.
#pragma once

#include "base/QORCheckBox.h"
#include "platform/db/DB.h"

namespace qor {

class TQORDbCheckBox : public TQORCustomCheckBox {
  VCL_CLASS(TQORDbCheckBox, TQORCustomCheckBox)
public:
  explicit TQORDbCheckBox(vcl::TComponent* AOwner);
  ~TQORDbCheckBox() override;

  virtual String GetDataField() const;
  virtual void SetDataField(const String& Value);
  virtual vcl::TDataSource* GetDataSource() const;
  virtual void SetDataSource(vcl::TDataSource* Value);
  const String& DataField() const { return FDataLink->FieldName(); }
  vcl::TDataSource* DataSource() const { return GetDataSource(); }
  vcl::TField* Field() const { return FDataLink->Field(); }
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  const String& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const String& Value);
  const String& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const String& Value);

  bool GetReadOnly() const override;
  void SetReadOnly(bool Value) override;
  void SetState(vcl::TCheckBoxState Value) override;
  void Toggle() override;

  virtual void DataChange(vcl::TObject* Sender);
  virtual void EditingChange(vcl::TObject*) {}
  virtual void UpdateData(vcl::TObject* Sender);

protected:
  void KeyProcess(vcl::Char& Key) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  /// Raises EConvertError unless the two lists can never be read back as the other state.
  static void CheckValueLists(const String& Checked, const String& Unchecked);

  vcl::TFieldDataLink* FDataLink;
  String FValueChecked;
  String FValueUnchecked;
};

} // namespace qor
