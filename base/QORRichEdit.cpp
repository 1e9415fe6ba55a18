// TQORCustomRichEdit/TQORRichEdit: null and read-only handling, the key rules, the state colours,
// the flat border and hover over the platform rich edit.
#include "base/QORRichEdit.h"

#include "base/QORSettings.h"
#include "platform/controls/Input.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORCustomRichEdit, TCustomRichEdit)
void TQORCustomRichEdit::DeclareProperties(TPropertyTable<TQORCustomRichEdit>& P) {
  using C = TQORCustomRichEdit;
  P.Add("Flat", &C::Flat, &C::SetFlat).Default(false);
  P.Add("FlatBorder", &C::FlatBorder, &C::SetFlatBorder).Default(2);
  P.Add("AllowKbdNull", &C::AllowKbdNull, &C::SetAllowKbdNull).Default(true);
  P.Add("Null", &C::Null, &C::SetNull).Default(false);
  P.Add("Color_Defaults", &C::Color_Defaults, &C::SetColor_Defaults).Default(true).Stored(false);
  P.Add("ColorBorderFocus", &C::ColorBorderFocus, &C::SetColorBorderFocus).Default(clWindowFrame);
  P.Add("ColorBorderUnfocus", &C::ColorBorderUnfocus, &C::SetColorBorderUnfocus).Default(clWindow);
  P.Add("ColorDisabled", &C::ColorDisabled, &C::SetColorDisabled).Default(clBtnFace);
  P.Add("ColorFocus", &C::ColorFocus, &C::SetColorFocus).Default(clWindow);
  P.Add("ColorRO", &C::ColorRO, &C::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &C::ColorRW, &C::SetColorRW).Default(clWindow);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
  P.Add("OnNull", &C::OnNull, &C::SetOnNull);
  P.Add("OnCNKeyDown", &C::OnCNKeyDown, &C::SetOnCNKeyDown);
  P.Add("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  P.Add("OnMouseExit", &C::OnMouseExit, &C::SetOnMouseExit);
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomMemo::BorderStyle, &TCustomMemo::SetBorderStyle).Default(bsSingle);
  P.Add("BorderWidth", &TCustomRichEdit::BorderWidth, &TCustomRichEdit::SetBorderWidth).Default(0);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideScrollBars", &TCustomRichEdit::HideScrollBars, &TCustomRichEdit::SetHideScrollBars).Default(true);
  P.Add("HideSelection", &TCustomMemo::HideSelection, &TCustomMemo::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength).Default(0);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  P.Add("PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText).Default(false);
  PublishHints(P);
  P.Add("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(vcl::ssNone);
  PublishTabs(P, true);
  PublishVisible(P);
  P.Add("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  P.Add("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  P.Add("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
  P.Add("OnChange", &TCustomMemo::OnChange, &TCustomMemo::SetOnChange);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  P.Add("OnMouseWheel", &TCustomRichEdit::OnMouseWheel, &TCustomRichEdit::SetOnMouseWheel);
  P.Add("OnMouseWheelDown", &TCustomRichEdit::OnMouseWheelDown, &TCustomRichEdit::SetOnMouseWheelDown);
  P.Add("OnMouseWheelUp", &TCustomRichEdit::OnMouseWheelUp, &TCustomRichEdit::SetOnMouseWheelUp);
  P.Add("OnProtectChange", &TCustomRichEdit::OnProtectChange, &TCustomRichEdit::SetOnProtectChange);
  P.Add("OnResizeRequest", &TCustomRichEdit::OnResizeRequest, &TCustomRichEdit::SetOnResizeRequest);
  P.Add("OnSaveClipboard", &TCustomRichEdit::OnSaveClipboard, &TCustomRichEdit::SetOnSaveClipboard);
  P.Add("OnSelectionChange", &TCustomRichEdit::OnSelectionChange, &TCustomRichEdit::SetOnSelectionChange);
  PublishStartEvents(P, true);
}

VCL_IMPLEMENT_CLASS(TQORRichEdit, TQORCustomRichEdit)
void TQORRichEdit::DeclareProperties(TPropertyTable<TQORRichEdit>& P) {
  P.Add("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
}

TQORCustomRichEdit::TQORCustomRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {
  SetAutoSelect(false);
  FFlatBorder = QORBorderSize < 1 ? 1 : (QORBorderSize > 2 ? 2 : QORBorderSize);
  SetColors2Defaults();
  UpdateColors();
}

void TQORCustomRichEdit::SetNull(bool Value) {
  if (Value == FNull) return;
  FNull = Value;
  DisplayText();
}

void TQORCustomRichEdit::DisplayText() {
  if (FNull) SetText(String());
}

void TQORCustomRichEdit::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  SetEditReadOnly(Value);
  if (QORNoTabStopOnReadOnly) SetTabStop(!Value);
  UpdateColors();
  Invalidate();
}

void TQORCustomRichEdit::SelectNone() {
  SetSelLength(0);
  SetSelStart(0);
}

void TQORCustomRichEdit::CreateParams(TCreateParams& Params) {
  TCustomRichEdit::CreateParams(Params);
  if (FReadOnly) Params.Style |= ES_READONLY;
}

void TQORCustomRichEdit::KeyProcess(Char& Key) {
  if (Key == 14 && FAllowKbdNull) {
    SetNull(true);
    if (FOnNull) FOnNull(this);
    Key = 0;
  } else if (Key >= 32) {
    if (FReadOnly) {
      Key = 0;
      MessageBeep(0);
    } else if (FNull) {
      SetNull(false);
      Clear();
    }
  } else if (Key == 1) {
    SelectAll();
    Key = 0;
  }
}

void TQORCustomRichEdit::KeyPress(Char& Key) {
  if (OnKeyPress()) OnKeyPress()(this, Key);
  KeyProcess(Key);
}

void TQORCustomRichEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (FReadOnly) {
    // Delete, Shift+Delete (cut) and Shift+Insert (paste) would change a read-only text.
    if ((Key == VK_DELETE && (Shift.Empty() || Shift == TShiftState{ssShift})) ||
        (Key == VK_INSERT && Shift == TShiftState{ssShift}))
      Key = 0;
  }
  TCustomRichEdit::KeyDown(Key, Shift);
}

void TQORCustomRichEdit::CNKeyDown(TMessage& M) {
  if (FOnCNKeyDown) {
    Word key = static_cast<Word>(M.WParam);
    const TShiftState shift = ParamToShift(M.LParam);
    FOnCNKeyDown(this, key, shift);
    if (key != M.WParam) {
      // The handler replaced or cleared the key: this control delivers the new one itself.
      M.Result = 1;
      if (key == 0) return;
      Perform(WM_KEYDOWN, key, M.LParam);
      if (const Char ch = KeyToChar(key, shift)) Perform(WM_CHAR, static_cast<intptr_t>(ch), M.LParam);
      return;
    }
  }
  TCustomRichEdit::CNKeyDown(M);
}

void TQORCustomRichEdit::WMCut(TMessage& M) {
  if (FReadOnly) return;
  TCustomRichEdit::WMCut(M);
}

void TQORCustomRichEdit::WMPaste(TMessage& M) {
  if (FReadOnly) return;
  FNull = false;
  TCustomRichEdit::WMPaste(M);
}

void TQORCustomRichEdit::DoEnter() {
  FFocused = true;
  UpdateColors();
  if (AutoSelect()) SelectAll();
  TCustomRichEdit::DoEnter();
}

void TQORCustomRichEdit::DoExit() {
  FFocused = false;
  UpdateColors();
  TCustomRichEdit::DoExit();
}

void TQORCustomRichEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomRichEdit::MouseUp(Button, Shift, X, Y);
  if (Button == mbRight) {
    FFocused = false;
    FHover = false;
    UpdateColors();
  }
}

// ---- appearance ----------------------------------------------------------------------------------

void TQORCustomRichEdit::SetColors2Defaults() {
  FColors = TQORStateColors::Defaults();
}

void TQORCustomRichEdit::SetColorValue(TColor& Field, TColor V) {
  if (Field == V) return;
  FColorDefaults = false;
  Field = V;
  UpdateColors();
}

void TQORCustomRichEdit::SetColorDisabled(TColor V) {
  if (FColors.Disabled == V) return;
  FColorDefaults = false;
  FColors.Disabled = V;
  UpdateColors();
}

void TQORCustomRichEdit::SetColor_Defaults(bool V) {
  FColorDefaults = V;
  if (V) {
    SetColors2Defaults();
    UpdateColors();
  }
}

void TQORCustomRichEdit::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  if (V) FlattenControl();
  else RecreateWnd();
}

void TQORCustomRichEdit::SetFlatBorder(int V) {
  V = V < 1 ? 1 : (V > 2 ? 2 : V);
  if (V == FFlatBorder) return;
  FFlatBorder = V;
  if (FFlat) FlattenControl();
}

void TQORCustomRichEdit::EndUpdate() {
  FUpdating = false;
  UpdateColors();
}

void TQORCustomRichEdit::UpdateColors() {
  if (FUpdating) return;
  if (FColors.RW == clNone) {
    SetParentColor(false);
    SetParentColor(true);
  }
  if (FFlat) {
    FlattenControl();
  } else if (const TColor c = FColors.Plain(Enabled(), FReadOnly, FFocused); c != clNone) {
    SetColor(c);
  }
  Invalidate();
}

void TQORCustomRichEdit::FlattenControl() {
  if (FUpdating) return;
  const TColor focusBorder = FColors.HotBorder(Color());
  const TColor unfocusBorder = FColors.IdleBorder(Color());
  const bool hot = !ComponentState().Contains(csDesigning) && (FFocused || FHover);
  const TColor back = FColors.FlatBack(Enabled(), FReadOnly, hot, Color());
  HBRUSH borderBrush = CreateSolidBrush(hot ? focusBorder : unfocusBorder);
  HBRUSH backBrush = CreateSolidBrush(back);
  HWND wnd = Handle();
  HDC dc = GetWindowDC(wnd);
  struct Release {
    HWND W;
    HDC D;
    HBRUSH B1, B2;
    ~Release() {
      ReleaseDC(W, D);
      DeleteObject(B1);
      DeleteObject(B2);
    }
  } release{wnd, dc, borderBrush, backBrush};
  TRect r;
  GetWindowRect(wnd, &r);
  OffsetRect(r, -r.Left, -r.Top);
  SetColor(back);
  FrameRect(dc, r, borderBrush);
  InflateRect(r, -1, -1);
  if (FFlatBorder == 2) {
    FrameRect(dc, r, borderBrush);
    InflateRect(r, -1, -1);
  }
  FrameRect(dc, r, backBrush);
}

void TQORCustomRichEdit::WMNCPaint(TMessage& M) {
  TCustomRichEdit::WMNCPaint(M);
  if (FFlat) FlattenControl();
}

void TQORCustomRichEdit::CMFontChanged(TMessage& M) {
  TCustomRichEdit::CMFontChanged(M);
  UpdateColors();
}

void TQORCustomRichEdit::CMEnabledChanged(TMessage& M) {
  TCustomRichEdit::CMEnabledChanged(M);
  UpdateColors();
}

void TQORCustomRichEdit::CMMouseEnter(TMessage& M) {
  TCustomRichEdit::CMMouseEnter(M);
  FHover = true;
  if (FFlat) FlattenControl();
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TQORCustomRichEdit::CMMouseLeave(TMessage& M) {
  TCustomRichEdit::CMMouseLeave(M);
  FHover = false;
  if (FFlat) FlattenControl();
  if (FOnMouseExit) FOnMouseExit(this);
}

} // namespace qor
