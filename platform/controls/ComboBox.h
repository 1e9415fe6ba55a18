// The combo box: an edit part (or a fixed text) with a button that drops a list down.
//
// TCustomComboBox keeps its text on the edit engine; csDropDown edits it, csDropDownList has no
// editing: a typed letter selects the next item starting with it. Items is a string list with an
// object per line; Sorted keeps it in case-insensitive order (an update block sorts once, at its
// EndUpdate). ItemIndex and Text assigned by code fire no event. A user selection (list, arrow
// keys, typed letter) passes WM_COMMAND/CBN_SELCHANGE through WndProc; its default handling makes
// the text the item's, then runs Click and Change. Typing, pasting, cutting and undoing in the
// edit part run Change, and ItemIndex becomes the item equal to the text (case-insensitive) or -1.
//
// The list is shown by a TDropDownHost: the combo keeps the focus and its keys. Opening (the
// button, Alt+Down, F4, DroppedDown) sends CB_SHOWDROPDOWN 1 through WndProc, whose default
// handling runs DropDown, then shows the list (nothing opens while the combo is disabled). While
// the list is down, Up/Down/PgUp/PgDn/Home/End move its choice, Enter and a click on a row select,
// Esc, a click outside and focus loss cancel. The list lays out and paints only its visible rows,
// each through DrawItem (OnDrawItem for the owner-draw styles).
#pragma once

#include "platform/classes/Strings.h"
#include "platform/controls/EditEngine.h"
#include "platform/controls/Popups.h"

namespace vcl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TCustomComboBox;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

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
  bool KeepSorted() const { return FKeepSorted; }
  void SetKeepSorted(bool V);

protected:
  void SetUpdateState(bool Updating) override;
  void Changed() override;

private:
  void SortStable();
  TCustomComboBox* FCombo;
  bool FKeepSorted = false;
  bool FSortOwed = false;
};

/// The list shown in the drop-down: rows of ItemHeight pixels from TopIndex on.
class TComboListBox : public TCustomControl {
  VCL_CLASS(TComboListBox, TCustomControl)
public:
  TComboListBox(TComponent* AOwner, TCustomComboBox* Combo);
  /// The highlighted row (the choice Enter takes), -1 for none.
  int ItemIndex() const { return FItemIndex; }
  /// Highlights Value (clamped to the items) and scrolls it into view.
  void SetItemIndex(int Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  /// Number of rows that fit in the client area.
  int VisibleRows() const;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

private:
  int RowAt(int Y) const;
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
  TStrings* Items() { return FItems; }
  const TStrings* Items() const { return FItems; }
  void SetItems(const TStrings* Value) { FItems->Assign(Value); }
  bool Sorted() const { return FItems->KeepSorted(); }
  void SetSorted(bool Value) { FItems->SetKeepSorted(Value); }
  int ItemIndex() const { return FItemIndex; }
  /// Selects an item by code (-1 clears the text); no event. EListError for an index that is
  /// neither -1 nor an item, and nothing changes.
  void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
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

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(const TNotifyEvent& V) { FOnDropDown = V; }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(const TNotifyEvent& V) { FOnCloseUp = V; }
  const TDrawItemEvent& OnDrawItem() const { return FOnDrawItem; }
  void SetOnDrawItem(const TDrawItemEvent& V) { FOnDrawItem = V; }

  TRect FrameWidths() const override;

  /// Paints item Index into Rect of the canvas (the list's), prepared with the font and colour,
  /// or the highlight colours when odSelected. Owner-draw styles with OnDrawItem call it; the
  /// others paint the item's text.
  virtual void DrawItem(TCanvas& Canvas, int Index, const TRect& Rect, TOwnerDrawState State);

protected:
  String GetText() const override { return FEngine.Text(); }
  virtual void Change();
  virtual void DropDown();
  virtual void CloseUp();
  /// The messages of the edit part (the default: the combo's own handling).
  virtual void ComboWndProc(TMessage& Message);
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
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)
public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                  "csOwnerDrawVariable")
