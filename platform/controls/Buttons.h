// Speed buttons and bitmap buttons.
//
// TSpeedButton is a graphic control: pressing it never takes the focus. While it is held down,
// RepeatTick (called by a timer of the window backend, or by a test) runs the auto-repeat hook, so
// spin buttons can repeat without any clock in the control. TBitBtn is a push button whose Kind
// sets caption, modal result and the Default/Cancel roles.
#pragma once

#include "platform/controls/StdCtrls.h"

namespace vcl {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)
public:
  explicit TSpeedButton(TComponent* AOwner);
  /// The picture; assigning copies it, and a width that is a multiple of the height sets NumGlyphs.
  TBitmap* Glyph() const { return &FGlyph; }
  void SetGlyph(TBitmap* V);
  /// How many images the glyph holds side by side (1..4).
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int V);
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  bool Down() const { return FDown; }
  void SetDown(bool V);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int V) { FGroupIndex = V; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool V) { FAllowAllUp = V; }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout V);
  int Margin() const { return FMargin; }
  void SetMargin(int V) { FMargin = V; }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int V) { FSpacing = V; }
  /// True while the mouse holds the button down.
  bool Pressed() const { return FPressed; }
  /// True between CM_MOUSEENTER and CM_MOUSELEAVE (a flat button paints raised then).
  bool MouseInControl() const { return FMouseInControl; }
  bool IsGlyphStored() const { return !FGlyph.Empty(); }
  /// Auto-repeat: while pressed, fires OnRepeat (a spin button's timer calls this).
  void RepeatTick();
  TNotifyEvent OnRepeat;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;

private:
  mutable TBitmap FGlyph;
  int FNumGlyphs = 1;
  bool FFlat = false;
  bool FDown = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FPressed = false;
  bool FMouseInControl = false;
};

class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)
public:
  explicit TBitBtn(TComponent* AOwner);
  TBitBtnKind Kind() const { return FKind; }
  /// bkOK gives mrOk and Default, bkCancel mrCancel and Cancel, each with its caption.
  void SetKind(TBitBtnKind V);
  TBitmap* Glyph() const { return &FGlyph; }
  void SetGlyph(TBitmap* V);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int V);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout V) { FLayout = V; }
  int Margin() const { return FMargin; }
  void SetMargin(int V) { FMargin = V; }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int V) { FSpacing = V; }
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle V) { FStyle = V; }
  bool IsCustomCaption() const;
  bool IsCustomModalResult() const;
  bool IsCustomGlyph() const { return FKind == bkCustom && !FGlyph.Empty(); }

protected:
  /// The glyph (the custom one, else the kind's) and the caption, laid out by Layout, Margin and
  /// Spacing.
  void PaintFace(TCanvas& Canvas, const TRect& R) override;

private:
  TBitBtnKind FKind = bkCustom;
  mutable TBitmap FGlyph;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonStyle FStyle = bsAutoDetect;
};

/// Paints a button's glyph (the first of NumGlyphs, or the second when disabled and there is one;
/// its bottom-left colour transparent) and caption inside R: side by side or stacked as Layout says,
/// Margin pixels from the edge (-1: centred) and Spacing pixels apart. The canvas's font is used.
void DrawButtonGlyphAndCaption(TCanvas& Canvas, const TRect& R, const TBitmap* Glyph, int NumGlyphs,
                               TButtonLayout Layout, int Margin, int Spacing, const String& Caption, bool Enabled);
/// The built-in glyph of a bitmap button kind (a check mark for OK, a cross for Cancel ...), or nil.
const TBitmap* BitBtnKindGlyph(TBitBtnKind Kind);

/// Caption and modal result of a bitmap button kind.
const char* BitBtnCaption(TBitBtnKind Kind);
TModalResult BitBtnModalResult(TBitBtnKind Kind);

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")
VCL_ENUM_TYPEINFO(vcl::TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                  "bkRetry", "bkIgnore", "bkAll")
VCL_ENUM_TYPEINFO(vcl::TButtonStyle, "bsAutoDetect", "bsWin31", "bsNew")
