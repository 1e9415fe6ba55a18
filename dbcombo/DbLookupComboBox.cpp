// TQORDBLookupComboBox.
#include "dbcombo/DbLookupComboBox.h"

#include "base/QORSettings.h"
#include "platform/controls/Forms.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDBLookupComboBox, TDBLookupComboBox)

void TQORDBLookupComboBox::DeclareProperties(TPropertyTable<TQORDBLookupComboBox>& P) {
  using C = TQORDBLookupComboBox;
  P.Add("Flat", &C::Flat, &C::SetFlat).Default(false);
  P.Add("FlatBorder", &C::FlatBorder, &C::SetFlatBorder).Default(2);
  P.Add("Color_Defaults", &C::Color_Defaults, &C::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorBorderFocus", &C::ColorBorderFocus, &C::SetColorBorderFocus).Default(clWindowFrame);
  P.Add("ColorBorderUnfocus", &C::ColorBorderUnfocus, &C::SetColorBorderUnfocus).Default(clWindow);
  P.Add("ColorDisabled", &C::ColorDisabled, &C::SetColorDisabled).Default(clBtnFace);
  P.Add("ColorFocus", &C::ColorFocus, &C::SetColorFocus).Default(clWindow);
  P.Add("ColorRO", &C::ColorRO, &C::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &C::ColorRW, &C::SetColorRW).Default(clWindow);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("OnEnter", &C::OnEnter, &C::SetOnEnter);
  P.Add("OnExit", &C::OnExit, &C::SetOnExit);
  P.Add("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  P.Add("OnMouseExit", &C::OnMouseExit, &C::SetOnMouseExit);
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
}

TQORDBLookupComboBox::TQORDBLookupComboBox(TComponent* AOwner) : TDBLookupComboBox(AOwner) {
  FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
  FFlatBorder = QORBorderSize < 1 ? 1 : (QORBorderSize > 2 ? 2 : QORBorderSize);
  SetColors2Defaults();
  UpdateColors();
}

void TQORDBLookupComboBox::SetColors2Defaults() {
  FColors = TQORStateColors::Defaults();
}

void TQORDBLookupComboBox::UpdateColors() {
  if (FUpdating) return;
  if (FColors.RW == clNone) {
    // The parent's colour shows through.
    SetParentColor(false);
    SetParentColor(true);
  }
  if (FFlat) {
    FlattenControl();
  } else if (const TColor c = FColors.Plain(Enabled(), ReadOnly(), FFocused); c != clNone) {
    SetColor(c);
  }
  Invalidate();
}

void TQORDBLookupComboBox::FlattenControl() {
  if (FUpdating) return;
  const TColor focusBorder = FColors.HotBorder(Color());
  const TColor unfocusBorder = FColors.IdleBorder(Color());
  const TColor idle = FColors.FlatBack(Enabled(), ReadOnly(), false, Color());
  const TColor hotBack = FColors.FlatBack(Enabled(), ReadOnly(), true, Color());
  const bool hot = !Designing() && (FFocused || FHover);
  HBRUSH focusBrush = CreateSolidBrush(focusBorder);
  HBRUSH unfocusBrush = CreateSolidBrush(unfocusBorder);
  HBRUSH buttonBrush = CreateSolidBrush(clBtnFace);
  HBRUSH idleBrush = CreateSolidBrush(idle);
  HBRUSH hotBrush = CreateSolidBrush(hotBack);
  HWND wnd = Handle();
  HDC dc = GetWindowDC(wnd);
  // The DC and the five brushes go back on every path, also when painting raises.
  struct Release {
    HWND W;
    HDC D;
    HBRUSH B[5];
    ~Release() {
      ReleaseDC(W, D);
      for (HBRUSH b : B) DeleteObject(b);
    }
  } release{wnd, dc, {focusBrush, unfocusBrush, buttonBrush, idleBrush, hotBrush}};
  TRect r;
  GetWindowRect(wnd, &r);
  OffsetRect(r, -r.Left, -r.Top);
  // The button is framed in its face colour three times, one pixel further in each time.
  TRect b{r.Right - FButtonWidth - 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
  for (int i = 0; i < 3; ++i) {
    FrameRect(dc, b, buttonBrush);
    InflateRect(b, -1, -1);
  }
  HBRUSH border = hot ? focusBrush : unfocusBrush;
  HBRUSH back = hot ? hotBrush : idleBrush;
  SetColor(hot ? hotBack : idle);
  FrameRect(dc, r, border);
  InflateRect(r, -1, -1);
  if (FFlatBorder == 2) {
    FrameRect(dc, r, border);
    InflateRect(r, -1, -1);
  }
  FrameRect(dc, r, back);
  InflateRect(r, 2, 2);
  r.Right -= FButtonWidth + 2;
  FrameRect(dc, r, border);   // the separator left of the button
}

void TQORDBLookupComboBox::EndUpdate() {
  FUpdating = false;
  UpdateColors();
}

void TQORDBLookupComboBox::SetColorValue(TColor& Field, TColor V) {
  if (Field == V) return;
  FColorDefaults = false;
  Field = V;
  UpdateColors();
}

void TQORDBLookupComboBox::SetColorDisabled(TColor V) {
  if (FColors.Disabled == V) return;
  FColorDefaults = false;
  FColors.Disabled = V;
  if (!Enabled()) {
    SetEnabled(true);
    SetEnabled(false);
  }
}

void TQORDBLookupComboBox::SetColor_Defaults(bool V) {
  FColorDefaults = V;
  if (V) {
    SetColors2Defaults();
    UpdateColors();
  }
}

void TQORDBLookupComboBox::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  if (V)
    FlattenControl();
  else
    RecreateWnd();
}

void TQORDBLookupComboBox::SetFlatBorder(int V) {
  V = V < 1 ? 1 : (V > 2 ? 2 : V);
  if (V == FFlatBorder) return;
  FFlatBorder = V;
  if (FFlat) FlattenControl();
}

void TQORDBLookupComboBox::SetReadOnly(bool Value) {
  TDBLookupComboBox::SetReadOnly(Value);
  SetTabStop(!ReadOnly());
  UpdateColors();
}

void TQORDBLookupComboBox::DoEnter() {
  FFocused = true;
  UpdateColors();
  if (FOnEnter) FOnEnter(this);
}

void TQORDBLookupComboBox::DoExit() {
  FFocused = false;
  UpdateColors();
  if (FOnExit) FOnExit(this);
}

void TQORDBLookupComboBox::KeyPress(Char& Key) {
  TDBLookupComboBox::KeyPress(Key);
  if (Key == 0 || !IsAlive(this)) return;
  KeyProcess(Key);
}

void TQORDBLookupComboBox::KeyProcess(Char& Key) {
  if (Key == 13 && QOREnterAsTab) {
    Key = 0;
    if (TCustomForm* form = GetParentForm(this)) SendMessage(form, WM_NEXTDLGCTL, 0, 0);
  }
}

void TQORDBLookupComboBox::Resize() {
  TDBLookupComboBox::Resize();
  FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
}

void TQORDBLookupComboBox::CMMouseEnter(TMessage& M) {
  TDBLookupComboBox::CMMouseEnter(M);
  FHover = true;
  if (FFlat) {
    FlattenControl();
    Invalidate();
  }
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TQORDBLookupComboBox::CMMouseLeave(TMessage& M) {
  TDBLookupComboBox::CMMouseLeave(M);
  FHover = false;
  if (FFlat) {
    FlattenControl();
    Invalidate();
  }
  if (FOnMouseExit) FOnMouseExit(this);
}

void TQORDBLookupComboBox::CMEnabledChanged(TMessage& M) {
  TDBLookupComboBox::CMEnabledChanged(M);
  UpdateColors();
}

void TQORDBLookupComboBox::CMFontChanged(TMessage& M) {
  TDBLookupComboBox::CMFontChanged(M);
  UpdateColors();
}

void TQORDBLookupComboBox::WMPaint(TMessage& M) {
  TDBLookupComboBox::WMPaint(M);
  if (FFlat) FlattenControl();
}

void TQORDBLookupComboBox::WMNCPaint(TMessage& M) {
  TDBLookupComboBox::WMNCPaint(M);
  if (FFlat) FlattenControl();
}

} // namespace qor
