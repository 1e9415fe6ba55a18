// TSpeedButton and TBitBtn.
#include "platform/controls/Buttons.h"

namespace vcl {

// ---- TSpeedButton ------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSpeedButton, TGraphicControl)
void TSpeedButton::DeclareProperties(TPropertyTable<TSpeedButton>& P) {
  P.Add("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  P.Add("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishEnabled(P);
  P.Add("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  PublishFont(P);
  P.Add("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph).Stored(&TSpeedButton::IsGlyphStored);
  P.Add("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  P.Add("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  P.Add("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  PublishMouseButtonEvents(P);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
  FColor = clBtnFace;
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(TBitmap* V) {
  FGlyph.Assign(V);
  if (V && !V->Empty() && V->Height() > 0 && V->Width() % V->Height() == 0) {
    const int n = V->Width() / V->Height();
    if (n >= 1 && n <= 4) FNumGlyphs = n;
  }
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int V) {
  V = V < 1 ? 1 : V > 4 ? 4 : V;
  if (V == FNumGlyphs) return;
  FNumGlyphs = V;
  Invalidate();
}

void TSpeedButton::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  Invalidate();
}

void TSpeedButton::SetDown(bool V) {
  if (FGroupIndex == 0) V = false;
  if (V == FDown) return;
  FDown = V;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout V) {
  if (V == FLayout) return;
  FLayout = V;
  Invalidate();
}

void TSpeedButton::RepeatTick() {
  if (FPressed && Enabled() && OnRepeat) OnRepeat(this);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled()) {
    FPressed = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::CMMouseEnter(TMessage& M) {
  TGraphicControl::CMMouseEnter(M);
  FMouseInControl = true;
  if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& M) {
  TGraphicControl::CMMouseLeave(M);
  FMouseInControl = false;
  if (FFlat) Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(r);
  if (!FFlat || FMouseInControl || FPressed || FDown) {
    c.Brush()->SetColor((FPressed || FDown) ? clBtnShadow : clBtnHighlight);
    c.FrameRect(r);
  }
  if (!FGlyph.Empty()) {
    const int w = FGlyph.Width() / FNumGlyphs;
    c.Draw((r.Width() - w) / 2, (r.Height() - FGlyph.Height()) / 2, &FGlyph);
  }
  if (!Caption().empty()) {
    c.Brush()->SetStyle(bsClear);
    c.TextOut((r.Width() - c.TextWidth(Caption())) / 2, (r.Height() - c.TextHeight(Caption())) / 2, Caption());
  }
}

// ---- TBitBtn -------------------------------------------------------------------------------------------

const char* BitBtnCaption(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return "OK";
    case bkCancel: return "Cancel";
    case bkHelp: return "&Help";
    case bkYes: return "&Yes";
    case bkNo: return "&No";
    case bkClose: return "&Close";
    case bkAbort: return "Abort";
    case bkRetry: return "&Retry";
    case bkIgnore: return "&Ignore";
    case bkAll: return "&All";
    case bkCustom: break;
  }
  return "";
}

TModalResult BitBtnModalResult(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return mrOk;
    case bkCancel: return mrCancel;
    case bkYes: return mrYes;
    case bkNo: return mrNo;
    case bkAbort: return mrAbort;
    case bkRetry: return mrRetry;
    case bkIgnore: return mrIgnore;
    case bkAll: return mrAll;
    default: return mrNone;
  }
}

VCL_IMPLEMENT_CLASS(TBitBtn, TButton)
void TBitBtn::DeclareProperties(TPropertyTable<TBitBtn>& P) {
  P.Redeclare<String>("Caption").Stored(&TBitBtn::IsCustomCaption);
  P.Redeclare<int>("ModalResult").Stored(&TBitBtn::IsCustomModalResult);
  P.Add("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustomGlyph);
  P.Add("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  P.Add("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  P.Add("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  P.Add("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  P.Add("Style", &TBitBtn::Style, &TBitBtn::SetStyle).Default(bsAutoDetect);
  P.Add("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind V) {
  if (V == FKind) return;
  FKind = V;
  if (V == bkCustom) return;
  SetDefault(V == bkOK || V == bkYes);
  SetCancel(V == bkCancel || V == bkNo);
  // A streamed custom caption comes before Kind in the file and stays.
  if (!IsLoading() || Caption().empty()) SetCaption(BitBtnCaption(V));
  SetModalResult(BitBtnModalResult(V));
}

void TBitBtn::SetGlyph(TBitmap* V) {
  FGlyph.Assign(V);
  if (V && !V->Empty() && V->Height() > 0 && V->Width() % V->Height() == 0) {
    const int n = V->Width() / V->Height();
    if (n >= 1 && n <= 4) FNumGlyphs = n;
  }
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int V) { FNumGlyphs = V < 1 ? 1 : V > 4 ? 4 : V; }

bool TBitBtn::IsCustomCaption() const { return FKind == bkCustom || Caption() != BitBtnCaption(FKind); }
bool TBitBtn::IsCustomModalResult() const { return FKind == bkCustom || ModalResult() != BitBtnModalResult(FKind); }

} // namespace vcl
