// The data-aware lookup combo box: a field value chosen from the rows of a second dataset.
//
// TDBLookupComboBox binds DataField of DataSource through its own field data link and shows, for
// the key the field holds, the list field of the row of ListSource whose KeyField equals it. The
// text is found with TDataSet::Lookup, so loading a record never moves the list dataset's cursor.
// ListField may name several fields ("name;code"): the drop-down shows them side by side and
// ListFieldIndex picks the one shown in the text and searched by typing.
//
// The list drops down (the button, Alt+Down, F4) in a TDropDownHost: the combo keeps the focus
// and every key, Up/Down/PgUp/PgDn/Home/End move the highlighted row, Enter or a click on a row
// chooses it, Esc, a click outside and focus loss cancel. Closed, Up/Down/PgUp/PgDn/Home/End choose
// the neighbouring row at once. Typed characters search the list field case-insensitively by
// prefix; Backspace, or 500 ms of the tick service between two keys, starts a new search.
// Choosing a row asks the link to edit (on a dataset that cannot be edited the combo beeps and
// nothing changes), sets KeyValue and marks the link; leaving the control writes the key into
// DataField. NullValueKey, when pressed, chooses the null key the same way.
//
// The rows of the list dataset are read into a list of keys and texts the first time the list or
// a search needs them, walking the dataset with its controls disabled and its cursor put back; any
// change of the list dataset drops that copy. The list paints only the rows in view.
//
// Errors: ListSource equal to DataSource raises EDatabaseError "circular data link"; a key or list
// field the list dataset lacks raises EDatabaseError naming it when the list source opens (or the
// name is set on an open one); a data field whose type cannot hold the key field's raises
// EDatabaseError naming both types. A data source or list dataset closed or freed while the list
// is down closes the list; the combo keeps no pointer to a field or a dataset row.
//
// Lives in platform/db because it is a data-aware control: platform/db stands on platform/controls
// (rtl <- classes <- graphics <- controls <- db), so both its data links and the control machinery
// are in reach here, while platform/controls must not know datasets.
#pragma once

#include "platform/controls/Popups.h"
#include "platform/db/DB.h"

#include <vector>

namespace vcl {

/// A key with its shift state, as menus keep it: the virtual key in the low byte, scShift,
/// scCtrl and scAlt above it; 0 means none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word Key, TShiftState Shift);

class TDBLookupComboBox;

/// The drop-down list of a lookup combo box: rows of the combo's row height from TopIndex on.
class TDBLookupDropList : public TCustomControl {
  VCL_CLASS(TDBLookupDropList, TCustomControl)
public:
  TDBLookupDropList(TComponent* AOwner, TDBLookupComboBox* Combo);
  /// The highlighted row (what Enter chooses), -1 for none.
  int ItemIndex() const { return FItemIndex; }
  /// Highlights Value (clamped to the rows) and scrolls it into view.
  void SetItemIndex(int Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  /// Rows that fit in the client area.
  int VisibleRows() const;
  /// Rows painted by the last paint (tests and benchmarks check that only the visible ones are).
  int RowsPainted() const { return FRowsPainted; }

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

private:
  int RowAt(int Y) const;
  TDBLookupComboBox* FCombo;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FRowsPainted = 0;
};

class TDBLookupComboBox : public TCustomControl {
  VCL_CLASS(TDBLookupComboBox, TCustomControl)
public:
  explicit TDBLookupComboBox(TComponent* AOwner);
  ~TDBLookupComboBox() override;

  // ---- the bound field ---------------------------------------------------------------------------
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  /// EDatabaseError "circular data link" when Value is the ListSource.
  void SetDataSource(TDataSource* Value);
  const String& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value);
  /// The bound field, nil while unbound.
  TField* Field() const { return FDataLink->Field(); }
  /// The field data link (what CM_GETDATALINK answers).
  TFieldDataLink* DataLink() const { return FDataLink; }

  // ---- the list ----------------------------------------------------------------------------------
  TDataSource* ListSource() const { return FListLink->DataSource(); }
  /// EDatabaseError "circular data link" when Value is the DataSource.
  void SetListSource(TDataSource* Value);
  const String& KeyField() const { return FKeyField; }
  void SetKeyField(const String& Value);
  /// One field or several separated by ";".
  const String& ListField() const { return FListField; }
  void SetListField(const String& Value);
  /// Which of the list fields the text shows and typing searches (0-based, clamped).
  int ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(int Value);
  /// The list dataset, nil without a list source.
  TDataSet* ListDataSet() const { return FListLink->DataSet(); }

  // ---- the value ---------------------------------------------------------------------------------
  /// The chosen key (null for none). Assigning it in code shows its text; it does not edit.
  const Variant& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const Variant& Value);
  /// The list field's text of the chosen row ("" when no row has the key).
  String GetText() const override { return FShownText; }

  // ---- options -----------------------------------------------------------------------------------
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int Value) { FDropDownRows = Value < 1 ? 1 : Value; }
  /// The width of the drop-down; 0 gives the control's width.
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int Value) { FDropDownWidth = Value < 0 ? 0 : Value; }
  /// Which edges of the list and the control line up (left, right or the centres).
  TAlignment DropDownAlign() const { return FDropDownAlign; }
  void SetDropDownAlign(TAlignment Value) { FDropDownAlign = Value; }
  /// The key that chooses the null key (0: none).
  TShortCut NullValueKey() const { return FNullValueKey; }
  void SetNullValueKey(TShortCut Value) { FNullValueKey = Value; }
  /// The link's read-only state: nothing can be chosen.
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  virtual void SetReadOnly(bool Value);
  int RowHeight() const { return FRowHeight; }

  // ---- the drop-down -----------------------------------------------------------------------------
  bool ListVisible() const { return FHost->DroppedDown(); }
  /// Opens the list (nothing while disabled, without an open list source, or already open).
  virtual void DropDown();
  /// Closes the list; Accept chooses the highlighted row.
  virtual void CloseUp(bool Accept);
  TDBLookupDropList* DropList() const { return FList; }
  TDropDownHost* DropDownHost() const { return FHost; }
  int ButtonWidth() const;

  /// Rows of the list dataset as the list shows them.
  int RowCount();
  /// The texts of row Index (one a list field) and its key.
  const std::vector<String>& RowTexts(int Index);
  const Variant& RowKey(int Index);
  /// The row whose key is KeyValue, or -1.
  int KeyRow();
  /// What the incremental search has collected so far.
  const String& SearchText() const { return FSearchText; }

  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(const TNotifyEvent& V) { FOnDropDown = V; }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(const TNotifyEvent& V) { FOnCloseUp = V; }

  TRect FrameWidths() const override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  /// Loads KeyValue from the field and the text from the list dataset.
  virtual void DataChange(TObject* Sender);
  /// Writes KeyValue into the field (null clears it).
  virtual void UpdateData(TObject* Sender);
  /// Chooses Key as the user: the link edits, KeyValue, the link marked, Click. False (after a
  /// beep) when the dataset cannot be edited.
  bool SelectKeyValue(const Variant& Key);

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DefaultHandler(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMExit(TMessage& Message) override;
  void CMGetDataLink(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;

private:
  friend class TDBLookupDropList;
  class TListSourceLink;
  struct TRows {
    bool Valid = false;
    std::vector<Variant> Keys;
    std::vector<std::vector<String>> Texts;
  };

  void DataActiveChange();
  void ListActiveChange();
  void ListDataChanged();
  /// Raises when the key or a list field is missing from an open list dataset.
  void CheckListFields() const;
  /// Raises when the bound field's type cannot hold the key field's.
  void CheckKeyType() const;
  void SplitListFields();
  TRows& Rows();
  void ShowText();
  void ListClosed(bool Accepted);
  /// Moves the choice to row Index: in the open list, or (closed) as a user choice.
  void MoveTo(int Index);
  void Search(Char Key);

  TFieldDataLink* FDataLink = nullptr;
  TDataLink* FListLink = nullptr;   // a TListSourceLink
  String FKeyField;
  String FListField;
  std::vector<String> FListFields;
  int FListFieldIndex = 0;
  Variant FKeyValue;
  String FShownText;
  TRows FRows;
  bool FReadingRows = false;
  int FDropDownRows = 7;
  int FDropDownWidth = 0;
  TAlignment FDropDownAlign = taLeftJustify;
  TShortCut FNullValueKey = 0;
  int FRowHeight = 16;
  int FKeyRowHint = -1;   // where KeyRow found the key last
  String FSearchText;
  uint64_t FSearchTick = 0;
  TDropDownHost* FHost = nullptr;
  TDBLookupDropList* FList = nullptr;
  TNotifyEvent FOnDropDown, FOnCloseUp;
};

} // namespace vcl
