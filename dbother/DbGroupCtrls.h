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
#include "dbother/DbGroupLink.h"

namespace qor {

class TQORDbRadioGroup : public TQORDbGroupLink<TQORCustomRadioGroup> {
  VCL_CLASS(TQORDbRadioGroup, TQORCustomRadioGroup)
public:
  explicit TQORDbRadioGroup(vcl::TComponent* AOwner);
  ~TQORDbRadioGroup() override;

  bool DataIsIndex() const { return FDataIsIndex; }
  virtual void SetDataIsIndex(bool Value) { FDataIsIndex = Value; }
  vcl::TStrings* Values() const { return FValues; }
  virtual void SetValues(vcl::TStrings* Value);
  /// The text value (the chosen button's value, or the field text that matched none).
  const String& Value() const { return FValue; }
  void SetValue(const String& Text);
  /// Values[Index] when given and not empty, else Items[Index], else ''.
  String GetButtonValue(int Index) const;

  void SetItemIndex(int Value) override;
  void SetItems(vcl::TStrings* Value) override;

  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

protected:
  void Click() override;

private:
  void ActiveChange(vcl::TObject* Sender);

  vcl::TStringList* FValues;
  String FValue;
  bool FDataChanging = true;   // set until the first data change
  bool FSettingValue = false;
  bool FDataIsIndex = false;
};

class TQORDbCheckGroup : public TQORDbGroupLink<TQORCustomCheckGroup> {
  VCL_CLASS(TQORDbCheckGroup, TQORCustomCheckGroup)
public:
  explicit TQORDbCheckGroup(vcl::TComponent* AOwner);

  void SetValue(int Value) override;

  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;

protected:
  void Click() override;

private:
  bool FDataChanging = false;
};

} // namespace qor
