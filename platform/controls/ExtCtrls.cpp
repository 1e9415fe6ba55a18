// TCustomPanel / TPanel.
#include "platform/controls/ExtCtrls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomPanel, TCustomControl)
VCL_NO_PROPERTIES(TCustomPanel)

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable};
  FColor = clBtnFace;
  SetParentColor(false);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut V) {
  if (V == FBevelInner) return;
  FBevelInner = V;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut V) {
  if (V == FBevelOuter) return;
  FBevelOuter = V;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int V) {
  if (V < 1) V = 1;
  if (V == FBevelWidth) return;
  FBevelWidth = V;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int V) {
  if (V < 0) V = 0;
  if (V == FBorderWidth) return;
  FBorderWidth = V;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle V) {
  if (V == FBorderStyle) return;
  FBorderStyle = V == bsNone ? bsNone : bsSingle;
  RecreateWnd();
  Invalidate();
}

TRect TCustomPanel::FrameWidths() const {
  if (FBorderStyle == bsNone) return TRect{};
  const int w = Ctl3D() ? 2 : 1;
  return TRect{w, w, w, w};
}

void TCustomPanel::CMTextChanged(TMessage& M) {
  TCustomControl::CMTextChanged(M);
  Invalidate();
}

void TCustomPanel::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(r);
  auto bevel = [&](TBevelCut Cut) {
    if (Cut == bvNone) return;
    for (int i = 0; i < FBevelWidth; ++i) {
      if (Cut != bvSpace) {
        // Top/left light and bottom/right dark for a raised bevel, the other way round lowered.
        const TColor tl = Cut == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor br = Cut == bvRaised ? clBtnShadow : clBtnHighlight;
        c.Pen()->SetColor(tl);
        c.MoveTo(r.Left, r.Bottom - 1);
        c.LineTo(r.Left, r.Top);
        c.LineTo(r.Right - 1, r.Top);
        c.Pen()->SetColor(br);
        c.LineTo(r.Right - 1, r.Bottom - 1);
        c.LineTo(r.Left - 1, r.Bottom - 1);
      }
      InflateRect(r, -1, -1);
    }
  };
  bevel(FBevelOuter);
  InflateRect(r, -FBorderWidth, -FBorderWidth);
  bevel(FBevelInner);
  const String text = Caption();
  if (text.empty()) return;
  c.Brush()->SetStyle(bsClear);
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  int x = r.Left;
  if (FAlignment == taCenter) x = r.Left + (r.Width() - w) / 2;
  else if (FAlignment == taRightJustify) x = r.Right - w;
  c.TextRect(r, x, r.Top + (r.Height() - h) / 2, text);
}

VCL_IMPLEMENT_CLASS(TPanel, TCustomPanel)
void TPanel::DeclareProperties(TPropertyTable<TPanel>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
  PublishAnchorsAndConstraints(P);
  P.Add("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  P.Add("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
  P.Add("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  PublishBiDi(P);
  P.Add("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  P.Add("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  P.Add("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
  PublishFont(P);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, false);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishMouseButtonEvents(P);
  P.Add("OnResize", &TControl::OnResize, &TControl::SetOnResize);
  PublishStartEvents(P, true);
}

} // namespace vcl
