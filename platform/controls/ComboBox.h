// The combo box: an edit part (or a fixed text) with a list that drops down or stays shown.
//
// TCustomComboBox keeps its text on the edit engine; csDropDown edits it, csDropDownList has no
// editing: a typed letter selects the next item starting with it (wrapping round). csSimple shows
// its list all the time as a child below the edit part; the list's presses pass through
// ComboWndProc first. Items is a string list with an object per line; Sorted keeps it in
// case-insensitive order (an update block sorts once, at its EndUpdate). ItemIndex and Text
// assigned by code fire no event. A user selection (list, arrow keys, wheel, typed letter) passes
// WM_COMMAND/CBN_SELCHANGE through WndProc; its default handling makes the text the item's, then
// runs Click and Change. Typing, pasting, cutting and undoing in the edit part run Change, and
// ItemIndex becomes the item equal to the text (case-insensitive) or -1.
//
// The list is shown by a TDropDownHost: the combo keeps the focus and its keys. Opening (the
// button, Alt+Down, F4, DroppedDown) sends CB_SHOWDROPDOWN 1 through WndProc, whose default
// handling runs DropDown, then shows the list (nothing opens while the combo is disabled). While
// the list is down, Up/Down/PgUp/PgDn/Home/End move its choice, the wheel scrolls it, Enter and a
// click on a row select, Esc, a click outside and focus loss cancel. The list lays out and paints
// only its visible rows, each through DrawItem (OnDrawItem for the owner-draw styles). With
// csOwnerDrawVariable each item is measured once, when it is added (MeasureItem, OnMeasureItem),
// and its height kept with it; laying out or opening the list measures nothing.
//
// Items are painted with U+FFFD for bytes that are not UTF-8, while Items and Text keep the bytes
// as they are until the user edits the text.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/controls/EditEngine.h"
#include "platform/controls/Popups.h"

#include <unordered_map>
#include <vector>

namespace vcl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TCustomComboBox;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

/// The combo's items: a string list that the combo keeps sorted when asked.
class TComboBoxStrings : public TStringList {
  VCL_CLASS(TComboBoxStrings, TStringList)
public:
  explicit TComboBoxStrings(TCustomComboBox* Combo) : FCombo(Combo) {}
  int Add(const String& S) override { return AddObject(S, nullptr); }
  /// In sorted mode: the line goes after its equals (outside an update block) or at the end
  /// until EndUpdate sorts the list once.
  int AddObject(const String& S, TObject* Obj) override;
  /// Inserting or deleting before the selected item moves the selection with it; deleting the
  /// selected item (or clearing) leaves nothing selected.
  void InsertObject(int Index, const String& S, TObject* Obj) override;
  void Delete(int Index) override;
  void Clear() override;
  /// A new text is a new item: with csOwnerDrawVariable it is measured again.
  void Put(int Index, const String& S) override;
  /// Moving or exchanging items keeps the selection (and the measured heights) on their items.
  void Move(int CurIndex, int NewIndex) override;
  void Exchange(int Index1, int Index2) override;
  bool KeepSorted() const { return FKeepSorted; }
  void SetKeepSorted(bool V);
  /// The first item equal to S case-insensitively, -1 for none; after the first call on an
  /// unchanged list this costs the length of S, not the number of items.
  int IndexOfText(const String& S) const;
  /// IndexOfText (or the plain scan when the list was made case-sensitive).
  int IndexOf(const String& S) const override { return CaseSensitive() ? TStringList::IndexOf(S) : IndexOfText(S); }
  /// The height measured for an item (csOwnerDrawVariable), -1 when it was not measured.
  int MeasuredHeight(int Index) const { return FHeights[static_cast<size_t>(Index)]; }

protected:
  void SetUpdateState(bool Updating) override;
  void Changed() override;

private:
  friend class TCustomComboBox;
  void SortStable();
  /// Measures item Index when the combo measures its items (and is not loading).
  void Measure(int Index);
  TCustomComboBox* FCombo;
  // Invariant: one entry per item, moved with it.
  std::vector<int> FHeights;
  // Folded text -> first index; built on demand, dropped at every change of the list.
  mutable std::unordered_map<String, int> FFolded;
  mutable bool FFoldedValid = false;
  bool FKeepSorted = false;
  bool FSortOwed = false;
};

/// The list shown in the drop-down (or below the edit part with csSimple): rows from TopIndex on,
/// each as high as the combo's RowHeight.
class TComboListBox : public TCustomControl {
  VCL_CLASS(TComboListBox, TCustomControl)
public:
  TComboListBox(TComponent* AOwner, TCustomComboBox* Combo);
  /// The highlighted row (the choice Enter takes), -1 for none.
  int ItemIndex() const { return FItemIndex; }
  /// Highlights Value (below 0: nothing; past the end: the last item) and scrolls it into view.
  void SetItemIndex(int Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  /// Number of rows from TopIndex on that fit in the client area (at least 1).
  int VisibleRows() const;
  /// The row at a client Y, -1 for none.
  int RowAt(int Y) const;
  /// The list never takes the focus: its combo keeps it.
  bool CanFocus() const override { return false; }

  /// With csSimple a press passes through the combo's ComboWndProc first.
  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

private:
  friend class TCustomComboBox;
  /// The list's own handling of a message (after ComboWndProc let it through).
  void ListWndProc(TMessage& Message) { TCustomControl::WndProc(Message); }
  /// The first row that shows Last as the last row that fits.
  int TopShowingLast(int Last) const;
  TCustomComboBox* FCombo;
  int FItemIndex = -1;
  int FTopIndex = 0;
};

class TCustomComboBox : public TCustomControl {
  VCL_CLASS(TCustomComboBox, TCustomControl)
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  virtual void SetStyle(TComboBoxStyle Value);
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  bool Sorted() const { return FItems->KeepSorted(); }
  void SetSorted(bool Value) { FItems->SetKeepSorted(Value); }
  int ItemIndex() const { return FItemIndex; }
  /// Selects an item by code (-1 clears the text); no event. EListError for an index that is
  /// neither -1 nor an item, and nothing changes.
  void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  /// With csOwnerDrawVariable a new height measures every item again (MeasureItem starts from it).
  void SetItemHeight(int Value);
  /// The first item whose first characters are Prefix exactly (case-sensitive), -1 for none; an
  /// empty Prefix finds the first item. Bytes that are not UTF-8 compare as U+FFFD.
  int IndexOfPrefix(const String& Prefix) const;
  /// The height of item Index in the list: its measured height with csOwnerDrawVariable, else
  /// ItemHeight.
  int RowHeight(int Index) const;
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
  /// Always False with csSimple (its list is always shown).
  bool DroppedDown() const { return FHost->DroppedDown(); }
  /// Opens or closes the list by code (CB_SHOWDROPDOWN).
  void SetDroppedDown(bool Value);
  int MaxLength() const { return FEngine.MaxLength(); }
  void SetMaxLength(int Value) { FEngine.SetMaxLength(Value); }
  TEditCharCase CharCase() const { return FEngine.CharCase(); }
  void SetCharCase(TEditCharCase Value);

  int SelStart() const { return FEngine.SelStart(); }
  void SetSelStart(int Value);
  int SelLength() const { return FEngine.SelLength(); }
  void SetSelLength(int Value);
  String SelText() const { return FEngine.SelText(); }
  void SelectAll();
  /// The whole text is selected when the combo takes the focus (as the native control does).
  bool AutoSelect() const { return true; }
  /// The edit part's engine (for derived controls and tests).
  const TEditEngine& Engine() const { return FEngine; }

  /// The drop-down list control and its host (for derived controls and tests).
  TComboListBox* ListBox() const { return FList; }
  TDropDownHost* DropDownHost() const { return FHost; }
  /// The width of the drop-down button at the right of the client area.
  int ButtonWidth() const;
  /// The height of the edit part at the top of the client area with csSimple (the list fills
  /// the rest).
  int EditPartHeight() const;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(const TNotifyEvent& V) { FOnDropDown = V; }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(const TNotifyEvent& V) { FOnCloseUp = V; }
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(const TDrawItemEvent& V) { FOnDrawItem = V; }
  const TMeasureItemEvent& OnMeasureItem() const { return FOnMeasureItem; }
  void SetOnMeasureItem(const TMeasureItemEvent& V) { FOnMeasureItem = V; }

  TRect FrameWidths() const override;

  /// Paints item Index into Rect of the canvas (the list's), prepared with the font and colour,
  /// or the highlight colours when odSelected. Owner-draw styles with OnDrawItem call it; the
  /// others paint the item's text.
  virtual void DrawItem(TCanvas& Canvas, int Index, const TRect& Rect, TOwnerDrawState State);
  /// The height of item Index with csOwnerDrawVariable (Height starts as ItemHeight); runs once
  /// per item added. The default runs OnMeasureItem.
  virtual void MeasureItem(int Index, int& Height);

  void Loaded() override;

protected:
  String GetText() const override { return FTextAsAssigned ? FAssignedText : FEngine.Text(); }
  virtual void Change();
  virtual void DropDown();
  virtual void CloseUp();
  /// The messages of the edit part and, with csSimple, the presses on the list (WM_LBUTTONDOWN;
  /// ComboMessageForList tells them apart). The default: the combo's own handling, and the list's
  /// for its presses (the focus comes to the combo, a row is selected as the user selects).
  virtual void ComboWndProc(TMessage& Message);
  /// True while ComboWndProc handles a message of the csSimple list rather than the edit part.
  bool ComboMessageForList() const { return FListMessage; }
  /// Selects Index as the user: ItemIndex, then WM_COMMAND/CBN_SELCHANGE through WndProc.
  void UserSelect(int Index);
  /// Inside the WM_COMMAND/CBN_SELCHANGE of a user selection: puts back the ItemIndex from before
  /// it (for a derived WndProc that drops the message).
  void UndoUserSelection() { FItemIndex = FIndexBeforeSelection; }
  /// Opens the list as the user does (button, Alt+Down, F4).
  void UserDropDown();
  bool HasEditPart() const { return FStyle != csDropDownList; }

  void DefaultHandler(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CreateParams(TCreateParams& Params) override;
  void Resize() override;

private:
  friend class TComboBoxStrings;
  friend class TComboListBox;
  void ItemsChanged();
  void ListClosed(bool Accepted);
  void ShowList();
  void KeyAction(Word Key, TShiftState Shift);
  void CharAction(Char Key);
  /// After a user edit of the text: ItemIndex follows the text, then Change.
  void Edited(bool TextChanged);
  void SetShownText(const String& Value);
  int MatchText(const String& Value) const;
  /// The next item after From (wrapping) whose first character is Key, case-insensitively; -1.
  int NextWithLetter(int From, Char Key) const;
  /// The wheel: moves the selection, or scrolls the open list.
  void WheelAction(int Delta);
  /// The list highlights the selection wherever it is shown (csSimple; open, on a match).
  void FollowSelection();
  /// With csSimple the list is a child below the edit part; otherwise it has no parent until
  /// it drops down.
  void LayoutList();
  bool MeasuresItems() const { return FStyle == csOwnerDrawVariable; }

  TComboBoxStrings* FItems;
  TEditEngine FEngine;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FIndexBeforeSelection = -1;
  int FItemHeight = 16;
  int FDropDownCount = 8;
  TDropDownHost* FHost = nullptr;
  TComboListBox* FList = nullptr;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnDropDown;
  TNotifyEvent FOnCloseUp;
  TDrawItemEvent FOnDrawItem;
  TMeasureItemEvent FOnMeasureItem;
  // The text as assigned (by code or a selection), bytes as they are; the engine holds it
  // decoded (U+FFFD for bytes that are not UTF-8), so Text gives these bytes back until the
  // user edits.
  String FAssignedText;
  bool FTextAsAssigned = true;
  bool FListMessage = false;
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)
public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

} // namespace vcl

VCL_EVENT_TYPEINFO(vcl::TDrawItemEvent, "TDrawItemEvent")
VCL_EVENT_TYPEINFO(vcl::TMeasureItemEvent, "TMeasureItemEvent")
VCL_ENUM_TYPEINFO(vcl::TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                  "csOwnerDrawVariable")
