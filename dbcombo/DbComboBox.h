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

} // namespace qor
