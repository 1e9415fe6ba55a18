// The radio button: TRadioButton.
//
// A radio button belongs to the group of radio buttons that share its parent. Checking one (by code,
// a click, Space, or an arrow key) unchecks the others of its group. The arrow keys move the focus
// to the next (Right, Down) or previous (Left, Up) enabled, visible button of the group, wrapping
// around, and check it. Space checks the focused button once per press; the release does nothing.
// Click fires when the user checks a button, or when code checks it outside ClicksDisabled.
#pragma once

#include "platform/controls/StdCtrls.h"

namespace vcl {

class TRadioButton : public TButtonControl {
  VCL_CLASS(TRadioButton, TButtonControl)
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  /// Checking unchecks the other buttons of the group and fires Click.
  virtual void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V);
  /// The radio buttons sharing the parent, in the parent's child order.
  std::vector<TRadioButton*> Group() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void DefaultHandler(TMessage& Message) override;
  void WMLButtonUp(TMessage& Message) override;
  /// The user's choice of this button (a click, Space or an arrow key landing here).
  virtual void UserCheck();

private:
  void MoveInGroup(int Step);

  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

} // namespace vcl
