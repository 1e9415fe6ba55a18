// TQORGroupBox, the button groups and their child buttons.
#include "base/QORGroups.h"

#include "platform/controls/Forms.h"
#include "platform/rtl/Services.h"

#include <algorithm>

namespace qor {

using namespace vcl;

namespace {

/// A radio button of a radio group: the group decides whether the user's choice may happen.
class TQORGroupRadio : public TRadioButton {
public:
  using TRadioButton::TRadioButton;
  bool ReadOnly = false;
  /// Shows a state set by the group (no Click).
  void Show(bool Checked) {
    SetClicksDisabled(true);
    SetChecked(Checked);
    SetClicksDisabled(false);
  }

protected:
  void UserCheck() override {
    auto* group = dynamic_cast<TQORCustomRadioGroup*>(Parent());
    if (!group || Checked()) return;
    if (ReadOnly || !group->CanModify()) {
      MessageBeep(0);
      return;
    }
    if (!IsAlive(this)) return;
    group->ButtonChosen(Index());
  }
  void KeyPress(Char& Key) override {
    if (auto* group = dynamic_cast<TQORButtonGroup*>(Parent())) group->ButtonKeyPress(Key);
    if (Key != 0 && IsAlive(this)) TRadioButton::KeyPress(Key);
  }

private:
  int Index() const {
    auto* group = dynamic_cast<TQORButtonGroup*>(Parent());
    for (int i = 0; group && i < group->ButtonCount(); ++i)
      if (group->Button(i) == this) return i;
    return -1;
  }
};

/// A check box of a check group.
class TQORGroupCheck : public TQORCustomCheckBox {
public:
  using TQORCustomCheckBox::TQORCustomCheckBox;
  /// Shows a state set by the group (no Click, no OnChange).
  void Show(TCheckBoxState S) {
    if (S == FState) return;
    FState = S;
    DrawCheckBox();
  }
  void Toggle() override {
    auto* group = dynamic_cast<TQORCustomCheckGroup*>(Parent());
    if (!group) return;
    if (GetReadOnly() || !group->CanModify()) {
      MessageBeep(0);
      return;
    }
    if (!IsAlive(this)) return;
    int index = -1;
    for (int i = 0; i < group->ButtonCount(); ++i)
      if (group->Button(i) == this) index = i;
    group->BoxToggled(index, State() != cbChecked);
  }

protected:
  void KeyPress(Char& Key) override {
    if (auto* group = dynamic_cast<TQORButtonGroup*>(Parent())) group->ButtonKeyPress(Key);
    if (Key != 0 && IsAlive(this)) TQORCustomCheckBox::KeyPress(Key);
  }
};

} // namespace

// ---- TQORGroupBox -------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORGroupBox, TCustomGroupBox)
void TQORGroupBox::DeclareProperties(TPropertyTable<TQORGroupBox>& P) {
  QOR_PUBLISH_VERSION(P);
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishAnchorsAndConstraints(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, false);
  PublishVisible(P);
  PublishEnterExit(P);
}

TQORGroupBox::TQORGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

// ---- TQORButtonGroup ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORButtonGroup, TQORGroupBox)
VCL_NO_PROPERTIES(TQORButtonGroup)

TQORButtonGroup::TQORButtonGroup(TComponent* AOwner) : TQORGroupBox(AOwner), FItems(new TStringList) {
  // The buttons are the group's own: nothing else is dropped into it.
  SetControlStyle(ControlStyle() - csAcceptsControls);
  FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

TQORButtonGroup::~TQORButtonGroup() {
  FItems->SetOnChange(nullptr);
  delete FItems;
}

void TQORButtonGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TQORButtonGroup::ItemsChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  RebuildButtons();
  if (!IsLoading() && FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TQORButtonGroup::RebuildButtons() {
  const int n = FItems->Count();
  while (static_cast<int>(FButtons.size()) > n) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (static_cast<int>(FButtons.size()) < n) {
    TWinControl* b = CreateButton();
    b->SetParent(this);
    FButtons.push_back(b);
  }
  for (int i = 0; i < n; ++i) {
    FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
    FButtons[static_cast<size_t>(i)]->SetTabOrder(i);
  }
  ArrangeButtons();
}

void TQORButtonGroup::ArrangeButtons() {
  const int n = static_cast<int>(FButtons.size());
  if (n == 0) return;
  const int cols = std::max(1, FColumns);
  const int rows = (n + cols - 1) / cols;
  const int top = 16, margin = 8;
  const int width = std::max(1, (Width() - 2 * margin) / cols);
  const int rowH = std::max(17, (Height() - top - 4) / rows);
  for (int i = 0; i < n; ++i) {
    const int col = i / rows, row = i % rows;
    FButtons[static_cast<size_t>(i)]->SetBounds(margin + col * width, top + row * rowH, width, 17);
  }
}

void TQORButtonGroup::Resize() {
  ArrangeButtons();
  TQORGroupBox::Resize();
}

void TQORButtonGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (Value == FColumns) return;
  FColumns = Value;
  ArrangeButtons();
}

void TQORButtonGroup::SetItemIndex(int Value) {
  if (!IsLoading()) Value = std::clamp(Value, -1, FItems->Count() - 1);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  UpdateButtons();
}

void TQORButtonGroup::SetReadOnly(bool Value) { FReadOnly = Value; }

void TQORButtonGroup::UpdateFocus() {
  // Only a focused group hands the focus on to its current button; the focus never jumps between
  // the buttons under the user's hand.
  TCustomForm* form = GetParentForm(this);
  if (FLeaving || !form || form->ActiveControl() != this || FItemIndex < 0 || FItemIndex >= ButtonCount()) return;
  TWinControl* b = FButtons[static_cast<size_t>(FItemIndex)];
  if (b->CanFocus()) b->SetFocus();
}

void TQORButtonGroup::Loaded() {
  TQORGroupBox::Loaded();
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  ArrangeButtons();
  UpdateButtons();
}

// ---- TQORCustomRadioGroup -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCustomRadioGroup, TQORButtonGroup)
VCL_NO_PROPERTIES(TQORCustomRadioGroup)

TQORCustomRadioGroup::TQORCustomRadioGroup(TComponent* AOwner) : TQORButtonGroup(AOwner) {}

TWinControl* TQORCustomRadioGroup::CreateButton() {
  return new TQORGroupRadio(this);
}

void TQORCustomRadioGroup::UpdateButtons() {
  // Tab enters the group at its checked button (the first one while none is); the arrow keys move
  // between the buttons.
  const int tabStop = FItemIndex >= 0 ? FItemIndex : 0;
  for (int i = 0; i < ButtonCount(); ++i) {
    auto* b = static_cast<TQORGroupRadio*>(FButtons[static_cast<size_t>(i)]);
    b->ReadOnly = GetReadOnly();
    b->Show(i == FItemIndex);
    if (FButtonTabStops) b->SetTabStop(i == tabStop);
  }
}

void TQORCustomRadioGroup::SetNull(bool Value) {
  if (Value) SetItemIndex(-1);
}

void TQORCustomRadioGroup::ButtonChosen(int Index) {
  if (Index < 0) return;
  SetItemIndex(Index);
  if (IsAlive(this) && !IsLoading()) Click();
}

// ---- TQORCustomCheckGroup -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCustomCheckGroup, TQORButtonGroup)
VCL_NO_PROPERTIES(TQORCustomCheckGroup)

TQORCustomCheckGroup::TQORCustomCheckGroup(TComponent* AOwner) : TQORButtonGroup(AOwner) {}

TWinControl* TQORCustomCheckGroup::CreateButton() {
  auto* b = new TQORGroupCheck(this);
  b->SetTabStop(true);
  return b;
}

void TQORCustomCheckGroup::UpdateButtons() {
  for (int i = 0; i < ButtonCount(); ++i) {
    auto* b = static_cast<TQORGroupCheck*>(FButtons[static_cast<size_t>(i)]);
    b->SetReadOnly(GetReadOnly());
    const bool on = i < 32 && (static_cast<uint32_t>(FValue) >> i) & 1u;
    b->Show(FNull ? cbGrayed : on ? cbChecked : cbUnchecked);
  }
}

void TQORCustomCheckGroup::SetValue(int Value) {
  if (Value == FValue && !FNull) return;
  FValue = Value;
  FNull = false;
  UpdateButtons();
}

void TQORCustomCheckGroup::SetNull(bool Value) {
  if (Value == FNull) return;
  FNull = Value;
  UpdateButtons();
}

void TQORCustomCheckGroup::BoxToggled(int Index, bool Checked) {
  if (Index < 0) return;
  uint32_t v = FNull ? 0u : static_cast<uint32_t>(FValue);
  if (Index < 32) v = Checked ? v | (1u << Index) : v & ~(1u << Index);
  FItemIndex = Index;
  SetValue(static_cast<int>(v));
  if (IsAlive(this) && !IsLoading()) Click();
}

// ---- published groups ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORRadioGroup, TQORCustomRadioGroup)
void TQORRadioGroup::DeclareProperties(TPropertyTable<TQORRadioGroup>& P) { PublishGroupSet(P); }

VCL_IMPLEMENT_CLASS(TQORCheckGroup, TQORCustomCheckGroup)
void TQORCheckGroup::DeclareProperties(TPropertyTable<TQORCheckGroup>& P) {
  PublishGroupSet(P);
  P.Add("Value", &TQORCustomCheckGroup::Value, &TQORCustomCheckGroup::SetValue).Default(0);
}

} // namespace qor
