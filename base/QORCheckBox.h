// The base library's owner-drawn check box: TQORCustomCheckBox and TQORCheckBox.
//
// A windowed control with three states (unchecked, checked, grayed) that draws its own box. The
// user's changes go through virtual steps a data-aware descendant overrides: a typed character goes
// to KeyProcess (Space toggles), a click toggles, Toggle steps the state through SetState
// (unchecked -> checked -> grayed when AllowGrayed -> unchecked), and SetState stores the state,
// fires Click, redraws (DrawCheckBox) and fires OnChange. A read-only box ignores the user but takes
// a state set by code. One Space press and release toggles exactly once (the toggle runs on the
// character, never on the release), and a click toggles once (the toggle replaces the plain click).
#pragma once

#include "base/QORTypes.h"
#include "platform/controls/StdCtrls.h"

namespace qor {

class TQORCustomCheckBox : public vcl::TCustomControl {
  VCL_CLASS(TQORCustomCheckBox, vcl::TCustomControl)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORCustomCheckBox(vcl::TComponent* AOwner);

  vcl::TCheckBoxState State() const { return FState; }
  /// Changes the state: Click, redraw, OnChange (nothing when unchanged).
  virtual void SetState(vcl::TCheckBoxState Value);
  bool Checked() const { return FState == vcl::cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? vcl::cbChecked : vcl::cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  bool ReadOnly() const { return GetReadOnly(); }
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const vcl::TNotifyEvent& V) { FOnChange = V; }

  /// The user's toggle: the next state through SetState (nothing while read-only).
  virtual void Toggle();
  /// Redraws the box.
  void DrawCheckBox() { Invalidate(); }

protected:
  /// A typed character (after OnKeyPress): Space toggles.
  virtual void KeyProcess(vcl::Char& Key);
  void KeyPress(vcl::Char& Key) override;
  void Paint() override;
  void WMLButtonUp(vcl::TMessage& Message) override;
  void DefaultHandler(vcl::TMessage& Message) override;
  /// Fires OnChange.
  void DoChange();

  vcl::TCheckBoxState FState = vcl::cbUnchecked;

private:
  bool FAllowGrayed = false;
  bool FReadOnly = false;
  vcl::TAlignment FAlignment = vcl::taRightJustify;
  vcl::TNotifyEvent FOnChange;
};

/// The published check box.
class TQORCheckBox : public TQORCustomCheckBox {
  VCL_CLASS(TQORCheckBox, TQORCustomCheckBox)
public:
  explicit TQORCheckBox(vcl::TComponent* AOwner) : TQORCustomCheckBox(AOwner) {}
};

/// The properties a published check box (plain or data-aware) shows.
template <class C> void PublishCheckBoxSet(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  using B = TQORCustomCheckBox;
  P.Add("Alignment", &B::Alignment, &B::SetAlignment).Default(taRightJustify);
  P.Add("AllowGrayed", &B::AllowGrayed, &B::SetAllowGrayed).Default(false);
  PublishAnchorsAndConstraints(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("State", &B::State, &B::SetState).Default(cbUnchecked);
  PublishTabs(P, true);
  PublishVisible(P);
  P.Add("OnChange", &B::OnChange, &B::SetOnChange);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

} // namespace qor
