// TSpeedButton and TBitBtn.
#include "platform/controls/Buttons.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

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
  const bool in = FPressed || FDown;
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(r);
  if (!FFlat || FMouseInControl || in) {
    c.Brush()->SetColor(in ? clBtnShadow : clBtnHighlight);
    c.FrameRect(r);
    // Raised when up, sunken when pressed or down; a flat button shows a thin edge only.
    if (in) DrawBevel(c, r, clBtnShadow, clBtnHighlight);
    else DrawBevel(c, r, clBtnHighlight, FFlat ? clBtnShadow : cl3DDkShadow);
    if (!FFlat && !in) {
      TRect inner = r;
      InflateRect(inner, -1, -1);
      DrawBevel(c, inner, clBtnFace, clBtnShadow);
    }
  }
  TRect content = r;
  if (in) OffsetRect(content, 1, 1);
  c.Brush()->SetStyle(bsClear);
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  DrawButtonGlyphAndCaption(c, content, &FGlyph, FNumGlyphs, FLayout, FMargin, FSpacing, StripAccelChars(Caption()),
                            Enabled());
}

void DrawButtonGlyphAndCaption(TCanvas& C, const TRect& R, const TBitmap* Glyph, int NumGlyphs, TButtonLayout Layout,
                               int Margin, int Spacing, const String& Caption, bool Enabled) {
  const bool hasGlyph = Glyph && !Glyph->Empty();
  const int n = std::max(1, NumGlyphs);
  const int gw = hasGlyph ? Glyph->Width() / n : 0, gh = hasGlyph ? Glyph->Height() : 0;
  const int tw = Caption.empty() ? 0 : C.TextWidth(Caption), th = Caption.empty() ? 0 : C.TextHeight(Caption);
  const int gap = hasGlyph && !Caption.empty() ? std::max(0, Spacing) : 0;
  const bool across = Layout == blGlyphLeft || Layout == blGlyphRight;
  const int total = across ? gw + gap + tw : gh + gap + th;
  const int room = across ? R.Width() : R.Height();
  const int start = Margin < 0 ? (room - total) / 2 : Margin;
  TPoint g, t;
  if (across) {
    g.Y = R.Top + (R.Height() - gh) / 2;
    t.Y = R.Top + (R.Height() - th) / 2;
    if (Layout == blGlyphLeft) {
      g.X = R.Left + start;
      t.X = g.X + gw + gap;
    } else {
      t.X = R.Right - start - tw - gap - gw;
      if (Margin < 0) t.X = R.Left + start;
      g.X = t.X + tw + gap;
    }
  } else {
    g.X = R.Left + (R.Width() - gw) / 2;
    t.X = R.Left + (R.Width() - tw) / 2;
    if (Layout == blGlyphTop) {
      g.Y = R.Top + start;
      t.Y = g.Y + gh + gap;
    } else {
      t.Y = Margin < 0 ? R.Top + start : R.Bottom - start - th - gap - gh;
      g.Y = t.Y + th + gap;
    }
  }
  if (hasGlyph) {
    const int index = !Enabled && n > 1 ? 1 : 0;
    C.DrawPart(g.X, g.Y, Glyph, Bounds(index * gw, 0, gw, gh), true);
  }
  if (!Caption.empty()) C.TextOut(t.X, t.Y, Caption);
}

namespace {

// A 16 x 16 glyph on a transparent olive background, drawn from line segments.
const TBitmap* MakeGlyph(uint32_t Ink, std::initializer_list<std::array<int, 4>> Lines) {
  constexpr uint32_t back = 0xFF808000u;  // olive: the bottom-left, transparent colour
  static std::vector<std::unique_ptr<TBitmap>> glyphs;  // kept for the life of the process
  glyphs.push_back(std::make_unique<TBitmap>(16, 16));
  TBitmap& b = *glyphs.back();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) b.SetPixel(x, y, back);
  for (const auto& l : Lines) {
    const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
    for (int i = 0; i <= steps; ++i) {
      const int x = l[0] + (steps ? (l[2] - l[0]) * i / steps : 0);
      const int y = l[1] + (steps ? (l[3] - l[1]) * i / steps : 0);
      for (int d = 0; d < 2; ++d)
        if (x + d < 16 && y < 15) b.SetPixel(x + d, y, Ink);
    }
  }
  return &b;
}

} // namespace

const TBitmap* BitBtnKindGlyph(TBitBtnKind Kind) {
  static const TBitmap* check = MakeGlyph(0xFF008000u, {{{2, 8, 6, 12}}, {{6, 12, 13, 3}}});
  static const TBitmap* cross = MakeGlyph(0xFFC00000u, {{{3, 3, 12, 12}}, {{12, 3, 3, 12}}});
  static const TBitmap* query = MakeGlyph(0xFF000080u, {{{5, 3, 10, 3}}, {{10, 3, 11, 6}}, {{11, 6, 8, 9}},
                                                      {{8, 9, 8, 10}}, {{8, 12, 8, 13}}});
  static const TBitmap* door = MakeGlyph(0xFF000080u, {{{4, 2, 4, 13}}, {{4, 2, 11, 2}}, {{11, 2, 11, 13}},
                                                     {{9, 7, 9, 8}}});
  static const TBitmap* retry = MakeGlyph(0xFF008000u, {{{3, 8, 6, 4}}, {{6, 4, 10, 4}}, {{10, 4, 12, 8}},
                                                      {{12, 8, 10, 12}}, {{10, 4, 10, 1}}});
  static const TBitmap* ignore = MakeGlyph(0xFF404040u, {{{3, 8, 12, 8}}, {{9, 5, 12, 8}}, {{9, 11, 12, 8}}});
  switch (Kind) {
    case bkOK: case bkYes: case bkAll: return check;
    case bkCancel: case bkNo: case bkAbort: return cross;
    case bkHelp: return query;
    case bkClose: return door;
    case bkRetry: return retry;
    case bkIgnore: return ignore;
    case bkCustom: break;
  }
  return nullptr;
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

void TBitBtn::PaintFace(TCanvas& C, const TRect& R) {
  const TBitmap* glyph = !FGlyph.Empty() ? &FGlyph : BitBtnKindGlyph(FKind);
  DrawButtonGlyphAndCaption(C, R, glyph, glyph == &FGlyph ? FNumGlyphs : 1, FLayout, FMargin, FSpacing,
                            StripAccelChars(Caption()), Enabled());
}

void TBitBtn::SetNumGlyphs(int V) { FNumGlyphs = V < 1 ? 1 : V > 4 ? 4 : V; }

bool TBitBtn::IsCustomCaption() const { return FKind == bkCustom || Caption() != BitBtnCaption(FKind); }
bool TBitBtn::IsCustomModalResult() const { return FKind == bkCustom || ModalResult() != BitBtnModalResult(FKind); }

} // namespace vcl
