// TQORCustomLabel, TQORLIBLabel, TQORHLine and TQORVLine.
#include "base/QORLabels.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomLabel, TCustomLabel)
void TQORCustomLabel::DeclareProperties(TPropertyTable<TQORCustomLabel>& P) { QOR_PUBLISH_VERSION(P); }

TQORCustomLabel::TQORCustomLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

void TQORCustomLabel::SetEffectStyle(TQORLabelEffect Value) {
  if (Value == FEffect) return;
  FEffect = Value;
  Invalidate();
}

void TQORCustomLabel::Paint() {
  if (FEffect == elsNone) {
    TCustomLabel::Paint();
    return;
  }
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  if (!Transparent()) {
    c.Brush()->SetColor(Color());
    c.FillRect(r);
  }
  c.Brush()->SetStyle(bsClear);
  const String text = DisplayCaption();
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  int x = 0, y = 0;
  if (Alignment() == taRightJustify) x = r.Right - w - 1;
  else if (Alignment() == taCenter) x = (r.Width() - w) / 2;
  if (Layout() == tlCenter) y = (r.Height() - h) / 2;
  else if (Layout() == tlBottom) y = r.Bottom - h - 1;
  const TColor text0 = c.Font()->Color();
  const int d = FEffect == elsRaised ? -1 : 1;
  c.Font()->SetColor(FEffect == elsShadow ? clBtnShadow : clBtnHighlight);
  c.TextRect(r, x + d, y + d, text);
  c.Font()->SetColor(Enabled() ? text0 : clGrayText);
  c.TextRect(r, x, y, text);
}

VCL_IMPLEMENT_CLASS(TQORLIBLabel, TQORCustomLabel)
void TQORLIBLabel::DeclareProperties(TPropertyTable<TQORLIBLabel>& P) {
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  P.Add("EffectStyle", &TQORCustomLabel::EffectStyle, &TQORCustomLabel::SetEffectStyle).Default(elsNone);
  PublishLabelSet(P);
}

VCL_IMPLEMENT_CLASS(TQORHLine, TGraphicControl)
void TQORHLine::DeclareProperties(TPropertyTable<TQORHLine>& P) {
  QOR_PUBLISH_VERSION(P);
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishAnchorsAndConstraints(P);
  P.Add("Raised", &TQORHLine::Raised, &TQORHLine::SetRaised).Default(false);
  PublishVisible(P);
}

TQORHLine::TQORHLine(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 150, 2); }

void TQORHLine::SetRaised(bool Value) {
  if (Value == FRaised) return;
  FRaised = Value;
  Invalidate();
}

void TQORHLine::Paint() {
  TCanvas& c = *Canvas();
  const TColor first = FRaised ? clBtnHighlight : clBtnShadow;
  const TColor second = FRaised ? clBtnShadow : clBtnHighlight;
  if (Horizontal()) {
    c.Pen()->SetColor(first);
    c.MoveTo(0, 0);
    c.LineTo(Width(), 0);
    c.Pen()->SetColor(second);
    c.MoveTo(0, 1);
    c.LineTo(Width(), 1);
  } else {
    c.Pen()->SetColor(first);
    c.MoveTo(0, 0);
    c.LineTo(0, Height());
    c.Pen()->SetColor(second);
    c.MoveTo(1, 0);
    c.LineTo(1, Height());
  }
}

VCL_IMPLEMENT_CLASS(TQORVLine, TQORHLine)
VCL_NO_PROPERTIES(TQORVLine)

TQORVLine::TQORVLine(TComponent* AOwner) : TQORHLine(AOwner) { SetBounds(0, 0, 2, 150); }

} // namespace qor
