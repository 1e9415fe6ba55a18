// The data-aware button groups: TQORDbRadioGroup and TQORDbCheckGroup.
//
// The radio group stores the chosen button as text (its entry in Values, or its caption when the
// entry is missing or empty) or, with DataIsIndex, as the button's index in an integer field; a
// field text that matches no button selects nothing and is kept as the text value, so it is written
// back unchanged. The check group stores its integer Value (bit i = box i). A button the user
// chooses asks CanModify, which puts the dataset into edit state (a dataset that cannot be edited
// refuses with a beep); the change marks the link and the field is written when the record is
// updated (leaving the group, which retries once, or posting). Loading a record never edits the
// dataset: a value the group cannot show (a radio index or a check value that is not a number)
// selects nothing or shows null, raises nothing and writes nothing. DataIsIndex on a field that is
// not an integer field raises EInvalidFieldType when the dataset opens.
#pragma once

#include "base/QORGroups.h"
#include "platform/db/DB.h"

namespace qor {

class TQORDbRadioGroup : public TQORCustomRadioGroup {
  VCL_CLASS(TQORDbRadioGroup, TQORCustomRadioGroup)
public:
  explicit TQORDbRadioGroup(vcl::TComponent* AOwner);
  ~TQORDbRadioGroup() override;

  bool DataIsIndex() const { return FDataIsIndex; }
  virtual void SetDataIsIndex(bool Value) { FDataIsIndex = Value; }
  virtual String GetDataField() const;
  void SetDataField(const String& Value);
  virtual vcl::TDataSource* GetDataSource() const;
  virtual void SetDataSource(vcl::TDataSource* Value);
  virtual vcl::TField* GetField() const;
  vcl::TField* Field() const { return GetField(); }
  vcl::TStrings* Values() const { return FValues; }
  virtual void SetValues(vcl::TStrings* Value);
  /// The text value (the chosen button's value, or the field text that matched none).
  const String& Value() const { return FValue; }
  void SetValue(const String& Text);
  /// Values[Index] when given and not empty, else Items[Index], else ''.
  String GetButtonValue(int Index) const;
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  bool GetReadOnly() const override;
  void SetReadOnly(bool Value) override;
  bool CanModify() override;
  void SetItemIndex(int Value) override;
  void SetItems(vcl::TStrings* Value) override;
  void SetNull(bool Value) override;

  virtual void DataChange(vcl::TObject* Sender);
  virtual void UpdateData(vcl::TObject* Sender);
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;

protected:
  void Click() override;
  void KeyPress(vcl::Char& Key) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  void ActiveChange(vcl::TObject* Sender);

  vcl::TFieldDataLink* FDataLink;
  vcl::TStringList* FValues;
  String FValue;
  bool FDataChanging = true;   // set until the first data change
  bool FSettingValue = false;
  bool FDataIsIndex = false;
};

class TQORDbCheckGroup : public TQORCustomCheckGroup {
  VCL_CLASS(TQORDbCheckGroup, TQORCustomCheckGroup)
public:
  explicit TQORDbCheckGroup(vcl::TComponent* AOwner);
  ~TQORDbCheckGroup() override;

  virtual String GetDataField() const;
  void SetDataField(const String& Value);
  virtual vcl::TDataSource* GetDataSource() const;
  virtual void SetDataSource(vcl::TDataSource* Value);
  virtual vcl::TField* GetField() const;
  vcl::TField* Field() const { return GetField(); }
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  bool GetReadOnly() const override;
  void SetReadOnly(bool Value) override;
  bool CanModify() override;
  void SetNull(bool Value) override;
  void SetValue(int Value) override;

  virtual void DataChange(vcl::TObject* Sender);
  virtual void UpdateData(vcl::TObject* Sender);
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;

protected:
  void Click() override;
  void KeyPress(vcl::Char& Key) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  vcl::TFieldDataLink* FDataLink;
  bool FDataChanging = false;
};

} // namespace qor
