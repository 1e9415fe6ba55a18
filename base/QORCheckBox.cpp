// TQORCustomCheckBox and TQORCheckBox: states, the user's toggles and the owner-drawn box.
#include "base/QORCheckBox.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomCheckBox, TCustomControl)
void TQORCustomCheckBox::DeclareProperties(TPropertyTable<TQORCustomCheckBox>& P) { QOR_PUBLISH_VERSION(P); }

TQORCustomCheckBox::TQORCustomCheckBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csCaptureMouse, csClickEvents, csDoubleClicks});
  SetColor(clBtnFace);
  SetParentColor(true);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TQORCustomCheckBox::SetState(TCheckBoxState Value) {
  if (Value == FState) return;
  FState = Value;
  if (!IsLoading()) Click();
  if (!IsAlive(this)) return;
  DrawCheckBox();
  DoChange();
}

void TQORCustomCheckBox::DoChange() {
  if (FOnChange) FOnChange(this);
}

void TQORCustomCheckBox::SetReadOnly(bool Value) { FReadOnly = Value; }

void TQORCustomCheckBox::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TQORCustomCheckBox::Toggle() {
  if (GetReadOnly()) return;
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TQORCustomCheckBox::KeyProcess(Char& Key) {
  if (Key == U' ') {
    Toggle();
    Key = 0;
  }
}

void TQORCustomCheckBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key != 0 && IsAlive(this)) KeyProcess(Key);
}

void TQORCustomCheckBox::WMLButtonUp(TMessage& M) {
  // The toggle replaces the plain click: SetState runs Click itself.
  if (ControlState().Contains(csClicked)) {
    SetControlState(ControlState() - csClicked);
    if (ClientRect().Contains(ParamToPoint(M.LParam))) {
      Toggle();
      if (!IsAlive(this)) return;
    }
  }
  TCustomControl::WMLButtonUp(M);
}

void TQORCustomCheckBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case BM_GETCHECK: M.Result = FState; return;
    case BM_SETCHECK:
      if (M.WParam >= cbUnchecked && M.WParam <= cbGrayed) {
        FState = static_cast<TCheckBoxState>(M.WParam);
        Invalidate();
      }
      return;
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON | DLGC_WANTCHARS; return;
    default: break;
  }
  TCustomControl::DefaultHandler(M);
}

void TQORCustomCheckBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(r);
  const int box = 13;
  const int bx = FAlignment == taLeftJustify ? r.Right - box : 0;
  const int by = (r.Height() - box) / 2;
  c.Brush()->SetColor(FState == cbGrayed || !Enabled() ? clBtnFace : clWindow);
  c.Pen()->SetColor(clBtnShadow);
  c.Rectangle(bx, by, bx + box, by + box);
  if (FState != cbUnchecked) {
    c.Pen()->SetColor(FState == cbGrayed || !Enabled() ? clGrayText : clWindowText);
    c.MoveTo(bx + 3, by + 6);
    c.LineTo(bx + 5, by + 9);
    c.LineTo(bx + 10, by + 3);
  }
  c.Brush()->SetStyle(bsClear);
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  const int tx = FAlignment == taLeftJustify ? 0 : box + 4;
  c.TextOut(tx, (r.Height() - c.TextHeight(Caption())) / 2, Caption());
  if (Focused()) {
    c.Brush()->SetColor(clWindowFrame);
    c.FrameRect(TRect{tx - 2, 0, r.Right, r.Bottom});
  }
}

VCL_IMPLEMENT_CLASS(TQORCheckBox, TQORCustomCheckBox)
void TQORCheckBox::DeclareProperties(TPropertyTable<TQORCheckBox>& P) {
  PublishCheckBoxSet(P);
  P.Add("Checked", &TQORCustomCheckBox::Checked, &TQORCustomCheckBox::SetChecked).Default(false).Stored(false);
  P.Add("ReadOnly", &TQORCustomCheckBox::ReadOnly, &TQORCustomCheckBox::SetReadOnly).Default(false);
}

} // namespace qor
