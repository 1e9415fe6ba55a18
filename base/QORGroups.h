// The base library's group box and button groups: TQORGroupBox, TQORCustomRadioGroup (one radio
// button per item) and TQORCustomCheckGroup (one check box per item, the integer Value with bit i
// for box i), with their published forms TQORRadioGroup and TQORCheckGroup.
//
// The groups own their child buttons: Items changes rebuild them (one child per item, in item
// order, laid out in Columns). A button the user chooses asks the group's virtual CanModify first;
// False refuses the change (the button beeps and keeps its state). Characters typed into a button go
// to the group's KeyPress first. A user's choice fires the group's Click once; the virtual setters
// (the radio group's ItemIndex, the check group's Value) never click. Both groups have a
// virtual null state: the radio group is null while nothing is selected, the check group while its
// null flag is set (its boxes show grayed until a Value is set).
#pragma once

#include "base/QORCheckBox.h"
#include "base/QORTypes.h"
#include "platform/classes/Strings.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/StdCtrls.h"

#include <vector>

namespace qor {

/// The group box of the library's groups: a captioned frame; Version.
class TQORGroupBox : public vcl::TCustomGroupBox {
  VCL_CLASS(TQORGroupBox, vcl::TCustomGroupBox)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORGroupBox(vcl::TComponent* AOwner);
};

class TQORButtonGroup;

/// The common part of the two groups: Items, the child buttons, ItemIndex, read-only, null.
class TQORButtonGroup : public TQORGroupBox {
  VCL_CLASS(TQORButtonGroup, TQORGroupBox)
public:
  explicit TQORButtonGroup(vcl::TComponent* AOwner);
  ~TQORButtonGroup() override;

  vcl::TStrings* Items() const { return FItems; }
  /// Items.Assign(Value); the buttons follow.
  virtual void SetItems(vcl::TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  bool ReadOnly() const { return GetReadOnly(); }
  virtual bool GetNull() const = 0;
  virtual void SetNull(bool Value) = 0;
  bool Null() const { return GetNull(); }
  /// Asked by a button before it changes; False refuses. Here: not read-only.
  virtual bool CanModify() { return !GetReadOnly(); }
  /// The child buttons, one per item, in item order.
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  vcl::TWinControl* Button(int Index) const { return FButtons[static_cast<size_t>(Index)]; }
  /// Moves the focus to the current button when the focus is inside the group (not while it is
  /// leaving the group).
  void UpdateFocus();
  /// A character typed into a child button (the group sees it first).
  void ButtonKeyPress(vcl::Char& Key) { KeyPress(Key); }

  void Loaded() override;

protected:
  /// Creates the child button for an item.
  virtual vcl::TWinControl* CreateButton() = 0;
  /// Shows the state on the buttons (after a rebuild or a change).
  virtual void UpdateButtons() = 0;
  void Resize() override;
  void ArrangeButtons();

  std::vector<vcl::TWinControl*> FButtons;
  int FItemIndex = -1;
  bool FLeaving = false;  // the focus is leaving the group: UpdateFocus must not pull it back
  bool FButtonTabStops = true;  // the group keeps its buttons' tab stops (cleared for good by a descendant)

private:
  void ItemsChanged();
  void RebuildButtons();

  vcl::TStringList* FItems;
  int FColumns = 1;
  bool FReadOnly = false;
};

class TQORCustomRadioGroup : public TQORButtonGroup {
  VCL_CLASS(TQORCustomRadioGroup, TQORButtonGroup)
public:
  explicit TQORCustomRadioGroup(vcl::TComponent* AOwner);
  bool GetNull() const override { return FItemIndex < 0; }
  /// True selects nothing; False keeps the selection.
  void SetNull(bool Value) override;
  /// The user chose button Index (asked CanModify already).
  void ButtonChosen(int Index);

protected:
  vcl::TWinControl* CreateButton() override;
  void UpdateButtons() override;
};

class TQORCustomCheckGroup : public TQORButtonGroup {
  VCL_CLASS(TQORCustomCheckGroup, TQORButtonGroup)
public:
  explicit TQORCustomCheckGroup(vcl::TComponent* AOwner);
  /// Bit i is box i (boxes past the 32nd have no bit).
  int Value() const { return FValue; }
  virtual void SetValue(int Value);
  bool GetNull() const override { return FNull; }
  void SetNull(bool Value) override;
  /// The user toggled box Index (asked CanModify already): the bit flips, Click fires.
  void BoxToggled(int Index, bool Checked);

protected:
  vcl::TWinControl* CreateButton() override;
  void UpdateButtons() override;

private:
  int FValue = 0;
  bool FNull = false;
};

/// The properties a published group (plain or data-aware) shows.
template <class C> void PublishGroupSet(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  using B = TQORButtonGroup;
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishAnchorsAndConstraints(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  P.Add("Columns", &B::Columns, &B::SetColumns).Default(1);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("Items", &B::Items, &B::SetItems);
  P.Add("ItemIndex", &B::ItemIndex, &B::SetItemIndex).Default(-1);
  PublishParentColor(P, true);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, false);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

class TQORRadioGroup : public TQORCustomRadioGroup {
  VCL_CLASS(TQORRadioGroup, TQORCustomRadioGroup)
public:
  explicit TQORRadioGroup(vcl::TComponent* AOwner) : TQORCustomRadioGroup(AOwner) {}
};

class TQORCheckGroup : public TQORCustomCheckGroup {
  VCL_CLASS(TQORCheckGroup, TQORCustomCheckGroup)
public:
  explicit TQORCheckGroup(vcl::TComponent* AOwner) : TQORCustomCheckGroup(AOwner) {}
};

} // namespace qor
