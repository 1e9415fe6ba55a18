// The data-aware combo boxes' root and the plain data-aware combo box.
//
// TQORDbCustomComboBox binds the platform combo box to one field through the shared link template
// (dbedit/DbEditLink.h) and states where a combo differs from the edit: a record loads the
// selection (the item equal to the field text) and the text, never while the list is down and
// never editing the dataset; every user path (typing, Backspace, the clipboard, arrows, opening the
// list, choosing an item) first asks the link to edit, and when the dataset cannot be edited it
// beeps and does nothing else; a typed printable character completes the text case-sensitively
// from the first item it starts, the completed tail selected; leaving writes the text; a failed
// write keeps the focus. TQORDBComboBox is the plain one: the field holds the text, the items are
// the user's, and Text assigned in code is written.
#pragma once

#include "dbedit/DbEditLink.h"
#include "platform/controls/ComboBox.h"

namespace qor {

/// The template instance the data-aware combo boxes stand on.
using TQORDbCustomComboBoxBase = TQORDbEditLink<vcl::TCustomComboBox>;
extern template class TQORDbEditLink<vcl::TCustomComboBox>;

class TQORDbCustomComboBox : public TQORDbCustomComboBoxBase {
  VCL_CLASS(TQORDbCustomComboBox, TQORDbCustomComboBoxBase)
public:
  explicit TQORDbCustomComboBox(vcl::TComponent* AOwner);

  /// Completion of typed text from the items (case-sensitive).
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool V) { FAutoComplete = V; }
  /// When set, every change of ItemIndex through SetItemIndex runs Change.
  bool ItemIndexChange() const { return FItemIndexChange; }
  void SetItemIndexChange(bool V) { FItemIndexChange = V; }
  /// As the platform's, and nothing when the index does not change; then Change when
  /// ItemIndexChange.
  void SetItemIndex(int Value);

  /// The link's read-only state; read-only, the combo takes no character (every key beeps) and
  /// leaves the tab order.
  bool ReadOnly() const { return TQORDbCustomComboBoxBase::ReadOnly(); }
  void SetReadOnly(bool Value);

  // The colours of the list rows: unselected, and selected or focused.
  TColor ColorFontList() const { return FColorFontList; }
  void SetColorFontList(TColor V);
  TColor ColorList() const { return FColorList; }
  void SetColorList(TColor V);
  TColor ColorFontHighlight() const { return FColorFontHighlight; }
  void SetColorFontHighlight(TColor V);
  TColor ColorHighlight() const { return FColorHighlight; }
  void SetColorHighlight(TColor V);
  /// The six colours of the link and the four of the list, from the globals.
  void SetColors2Defaults() override;

  /// The row colours by state (disabled: inactive-caption text; read-only: the canvas as it is),
  /// then the platform's drawing.
  void DrawItem(vcl::TCanvas& Canvas, int Index, const vcl::TRect& Rect, vcl::TOwnerDrawState State) override;

  // Field-type tests: False unless the name is given and the dataset is open. The month, weekday
  // and country combos store an item's number or its text by them.
  bool IsIntegerField(const String& FieldName) const;
  bool IsStringField(const String& FieldName) const;

  /// Fills Items (nothing here); SetupItems calls it once.
  virtual void LoadItems() {}
  virtual void SetupItems();

  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;
  void SetParent(vcl::TWinControl* AParent) override;
  void Loaded() override;

protected:
  void Change() override;
  void Click() override;
  void DropDown() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  /// The key rules after OnKeyPress: Enter as Tab, refused characters, editing on a typing key.
  virtual void KeyProcess(Char& Key);
  /// The typed text is what the field stores, so the field's IsValidChar filters typing (the
  /// month and weekday boxes store an item's number instead and accept the letters of names).
  virtual bool TypedTextIsStored() const { return true; }
  /// Holds the data-change guard for a record load (nesting keeps the outer state).
  struct TLoadGuard {
    bool& Flag;
    const bool Saved;
    explicit TLoadGuard(TQORDbCustomComboBox& C) : Flag(C.FDataChanging), Saved(C.FDataChanging) { Flag = true; }
    ~TLoadGuard() { Flag = Saved; }
    TLoadGuard(const TLoadGuard&) = delete;
    TLoadGuard& operator=(const TLoadGuard&) = delete;
  };
  /// SetupItems has filled the list.
  bool ItemsLoaded() const { return FItemsLoaded; }
  /// DataField := Value, refused with EInvalidFieldType (Message) when the dataset is open and
  /// Test says no; the field name then stays.
  void SetCheckedDataField(const String& Value, bool (TQORDbCustomComboBox::*Test)(const String&) const,
                           const String& Message);
  /// EInvalidFieldType (Message) when the link is active and its field fails Test.
  void CheckActiveField(bool (TQORDbCustomComboBox::*Test)(const String&) const, const String& Message);
  void WndProc(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

private:
  /// Asks the link to edit; on a dataset that cannot be edited beeps and returns False.
  bool EditOrBeep();
  void Complete();
  void SetListColor(TColor& Field, TColor V);

  bool FAutoComplete = true;
  bool FCompletionAllowed = false;   // a typed printable character; used up by the next Change
  bool FItemIndexChange = false;
  bool FItemsLoaded = false;
  int FSavedItemIndex = -1;
  vcl::TCharSet FSavedValidChars;
  TColor FColorFontList = vcl::clWindowText;
  TColor FColorList = static_cast<TColor>(0xFFFF00);
  TColor FColorFontHighlight = vcl::clHighlightText;
  TColor FColorHighlight = static_cast<TColor>(0x0000FF);
};

class TQORDBComboBox : public TQORDbCustomComboBox {
  VCL_CLASS(TQORDBComboBox, TQORDbCustomComboBox)
public:
  explicit TQORDBComboBox(vcl::TComponent* AOwner);
  /// Selects the item equal to Value, shows Value and marks the link, so a value set in code is
  /// written when the record is.
  void SetText(const String& Value);
};

/// The platform combo properties and events every data-aware combo republishes (C derives from
/// TQORDbCustomComboBox); Items, Sorted and Style are the plain combo's only.
template <typename C> void RepublishComboSet(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  P.Add("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  P.Add("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Stored(&TControl::IsBiDiModeStored);
  P.Add("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  P.Add("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
  P.Add("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
  P.Add("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  P.Add("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  P.Add("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
  P.Add("Enabled", &TControl::Enabled, &TControl::SetEnabledProp).Default(true);
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Add("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
  P.Add("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
  P.Add("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(15);
  P.Add("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
  P.Add("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
  P.Add("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  P.Add("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Add("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  P.Add("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
  P.Add("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  P.Add("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  P.Add("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  P.Add("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange);
  P.Add("OnClick", &TControl::OnClick, &TControl::SetOnClick);
  P.Add("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
  P.Add("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  P.Add("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
  P.Add("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::SetOnDrawItem);
  P.Add("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::SetOnDropDown);
  P.Add("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
  P.Add("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
  P.Add("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
  P.Add("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  P.Add("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
  P.Add("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
  P.Add("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

} // namespace qor
