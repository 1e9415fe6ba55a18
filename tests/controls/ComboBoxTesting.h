// A combo box for the combo tests: it logs what passes through WndProc and its virtual hooks,
// can drop the user-selection message, and counts the rows it paints.
#pragma once

#include "platform/controls/ComboBox.h"

#include "support/FormFixture.h"

#include <string>

namespace qortest {

class TLoggingCombo : public vcl::TComboBox {
public:
  using TComboBox::TComboBox;
  TEventLog* Log = nullptr;
  bool DropSelChange = false;
  int RowsPainted = 0;
  void DrawItem(vcl::TCanvas& Canvas, int Index, const vcl::TRect& Rect, vcl::TOwnerDrawState State) override {
    ++RowsPainted;
    TComboBox::DrawItem(Canvas, Index, Rect, State);
  }

protected:
  void WndProc(vcl::TMessage& M) override {
    if (M.Msg == vcl::WM_COMMAND && ((M.WParam >> 16) & 0xFFFF) == vcl::CBN_SELCHANGE) {
      Log->Add("CBN_SELCHANGE(index " + std::to_string(ItemIndex()) + ", text " + Text() + ")");
      if (DropSelChange) return;
    }
    if (M.Msg == vcl::CB_SHOWDROPDOWN) Log->Add("CB_SHOWDROPDOWN(" + std::to_string(M.WParam) + ")");
    TComboBox::WndProc(M);
  }
  void Click() override {
    Log->Add("Click(" + Text() + ")");
    TComboBox::Click();
  }
  void Change() override {
    Log->Add("Change(" + Text() + ")");
    TComboBox::Change();
  }
  void DropDown() override {
    Log->Add("DropDown");
    TComboBox::DropDown();
  }
  void CloseUp() override {
    Log->Add("CloseUp");
    TComboBox::CloseUp();
  }
};

} // namespace qortest
