// TCustomEdit/TEdit, TCustomLabel/TLabel, TButton, TCustomCheckBox/TCheckBox, TCustomGroupBox/TGroupBox.
#include "platform/controls/StdCtrls.h"

#include "platform/controls/Caret.h"
#include "platform/controls/EditShared.h"
#include "platform/controls/Input.h"

#include "platform/rtl/Services.h"

#include <algorithm>
#include <cstring>

namespace vcl {

bool IsAccel(Char Ch, const String& Caption) {
  const std::u32string c = ToUtf32(Caption);
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != U'&') continue;
    if (c[i + 1] == U'&') {
      ++i;
      continue;
    }
    return UpCase(c[i + 1]) == UpCase(Ch);
  }
  return false;
}

// ---- TCustomEdit -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomEdit, TWinControl)
VCL_NO_PROPERTIES(TCustomEdit)

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
  SetBounds(0, 0, 121, 25);
  AdjustHeight();
}

void TCustomEdit::Changed(bool TextChanged) {
  Invalidate();
  if (TextChanged) Change();
}

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::SetMaxLength(int V) { FEngine.SetMaxLength(V); }

void TCustomEdit::SetEditReadOnly(bool V) { SetEngineReadOnly(*this, FEngine, V); }

void TCustomEdit::SetCharCase(TEditCharCase V) {
  if (V == FEngine.CharCase()) return;
  const bool changed = FEngine.SetCharCase(V);
  RecreateWnd();
  Changed(changed);
}

void TCustomEdit::SetPasswordChar(Char V) {
  if (V == FEngine.PasswordChar()) return;
  FEngine.SetPasswordChar(V);
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetAutoSize(bool V) {
  if (V == FAutoSize) return;
  FAutoSize = V;
  AdjustHeight();
}

void TCustomEdit::SetHideSelection(bool V) {
  if (V == FHideSelection) return;
  FHideSelection = V;
  RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool V) {
  if (V == FOEMConvert) return;
  FOEMConvert = V;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle V) {
  if (V == FBorderStyle) return;
  FBorderStyle = V == bsNone ? bsNone : bsSingle;
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetSelStart(int V) {
  FEngine.SetSelStart(V);
  Invalidate();
}

void TCustomEdit::SetSelLength(int V) {
  FEngine.SetSelLength(V);
  Invalidate();
}

void TCustomEdit::SetSelText(const String& V) {
  String copy = V;
  Perform(EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(&copy));
}

void TCustomEdit::SelectAll() {
  FEngine.SelectAll();
  Invalidate();
}

void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }

void TCustomEdit::Clear() { SetText(String()); }

int TCustomEdit::GetSelTextBuf(char* Buffer, int BufSize) const {
  if (!Buffer || BufSize <= 0) return 0;
  const String s = SelText();
  // Never cut a character in half.
  size_t n = std::min(s.size(), static_cast<size_t>(BufSize - 1));
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(Buffer, s.data(), n);
  Buffer[n] = 0;
  return static_cast<int>(n);
}

void TCustomEdit::SetSelTextBuf(const char* Buffer) { SetSelText(Buffer ? String(Buffer) : String()); }

TRect TCustomEdit::FrameWidths() const { return EditFrameWidths(FBorderStyle, Ctl3D()); }

TAlignment TCustomEdit::TextAlignment() {
  HandleNeeded();
  const uint32_t s = WindowStyle();
  if (s & ES_RIGHT) return taRightJustify;
  if (s & ES_CENTER) return taCenter;
  return taLeftJustify;
}

void TCustomEdit::AdjustHeight() {
  if (!FAutoSize) return;
  // The text line plus the frame and the inner margins: 8 pixels with the 3-D frame, 6 without.
  const int h = FontMetrics().TextHeight(*Font()) + (Ctl3D() ? 8 : 6) * GetSystemMetrics(SM_CYBORDER);
  SetHeight(h);
}

void TCustomEdit::Loaded() {
  TWinControl::Loaded();
  AdjustHeight();
}

void TCustomEdit::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.Style |= ES_AUTOHSCROLL | ES_LEFT;
  if (FEngine.PasswordChar() != 0) P.Style |= ES_PASSWORD;
  if (FOEMConvert) P.Style |= ES_OEMCONVERT;
  AddEditStyles(P, FEngine, FHideSelection, FBorderStyle, Ctl3D());
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // The new window takes its read-only state from its style bits (a derived CreateParams may add it).
  FEngine.SetReadOnly((WindowStyle() & ES_READONLY) != 0);
}

void TCustomEdit::CMEnter(TMessage& M) {
  // ES_MULTILINE on this single-line edit only permits the alignment; it stays single-line, so
  // entering it still selects everything.
  if (FAutoSelect && !ControlState().Contains(csLButtonDown)) SelectAll();
  TWinControl::CMEnter(M);
}

void TCustomEdit::CMFontChanged(TMessage& M) {
  TWinControl::CMFontChanged(M);
  AdjustHeight();
}

void TCustomEdit::CMCtl3DChanged(TMessage& M) {
  TWinControl::CMCtl3DChanged(M);
  AdjustHeight();
}

void TCustomEdit::KeyAction(Word Key, TShiftState Shift) {
  SingleLineKeyAction(*this, FEngine, Key, Shift, [this](bool TextChanged) { Changed(TextChanged); });
}

void TCustomEdit::CharAction(Char Key) {
  SingleLineCharAction(*this, FEngine, Key, [this](bool TextChanged) { Changed(TextChanged); });
}

void TCustomEdit::DefaultHandler(TMessage& M) {
  if (EditEngineMessage(*this, FEngine, M, [this](bool TextChanged) { Changed(TextChanged); })) return;
  switch (M.Msg) {
    case WM_KEYDOWN: KeyAction(static_cast<Word>(M.WParam), ParamToShift(M.LParam)); return;
    case WM_CHAR: CharAction(static_cast<Char>(M.WParam)); return;
    case WM_CUT:
      // A password edit neither copies nor cuts: removing what cannot be copied would lose it.
      if (FEngine.ReadOnly() || FEngine.SelLength() == 0 || FEngine.PasswordChar() != 0) return;
      Clipboard().SetText(FEngine.SelText());
      Changed(FEngine.CutSelection());
      return;
    case WM_COPY:
      if (FEngine.SelLength() > 0 && FEngine.PasswordChar() == 0) Clipboard().SetText(FEngine.SelText());
      return;
    case WM_PASTE:
      if (Clipboard().HasText()) Changed(FEngine.Paste(Clipboard().GetText()));
      return;
    case WM_CLEAR:
      Changed(FEngine.CutSelection());
      return;
    case WM_SETTEXT:
      M.Result = 1;
      Changed(FEngine.SetText(M.LParam ? *reinterpret_cast<const String*>(M.LParam) : String()));
      return;
    case EM_SETSEL: {
      const int n = FEngine.Length();
      if (M.WParam < 0) {
        FEngine.SetSelStart(FEngine.CaretPos());
      } else {
        const int e = M.LParam < 0 ? n : static_cast<int>(M.LParam);
        FEngine.SetSelection(static_cast<int>(M.WParam), e);
      }
      Invalidate();
      return;
    }
    case EM_SETPASSWORDCHAR: FEngine.SetPasswordChar(static_cast<Char>(M.WParam)); Invalidate(); return;
    case WM_GETDLGCODE: M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; return;
    case WM_LBUTTONDOWN: {
      // The caret goes to the character boundary nearest the click.
      const TPoint p = ParamToPoint(M.LParam);
      const String shown = FEngine.DisplayText();
      const int n = FEngine.Length();
      int best = 0, bestDist = 1 << 30;
      const int x0 = 1;
      for (int i = 0; i <= n; ++i) {
        const int x = x0 + FontMetrics().TextWidth(*Font(), Copy(shown, 1, i));
        const int d = std::abs(x - p.X);
        if (d < bestDist) {
          bestDist = d;
          best = i;
        }
      }
      if (ParamToShift(M.WParam).Contains(ssShift)) FEngine.SetSelection(FEngine.SelStart(), best);
      else FEngine.SetSelStart(best);
      Invalidate();
      return;
    }
    case WM_LBUTTONDBLCLK: SelectAll(); return;
    case WM_PAINT:
      if (M.WParam) {
        PaintText(reinterpret_cast<HDC>(M.WParam));
        return;
      }
      break;
    default: break;
  }
  TWinControl::DefaultHandler(M);
}

void TCustomEdit::PaintText(HDC DC) {
  TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Font()->Assign(Font());
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  canvas.Brush()->SetColor(Color());
  const TRect client = ClientRect();
  canvas.FillRect(client);
  const String shown = FEngine.DisplayText();
  const int textWidth = canvas.TextWidth(shown);
  int x = 1;
  switch (TextAlignment()) {
    case taRightJustify: x = client.Right - 1 - textWidth; break;
    case taCenter: x = (client.Width() - textWidth) / 2; break;
    default: break;
  }
  const int y = 1;
  canvas.TextOut(x, y, shown);
  const bool showSel = Focused() || !FHideSelection;
  const int ss = FEngine.SelStart(), sl = FEngine.SelLength();
  if (showSel && sl > 0) {
    const int sx = x + canvas.TextWidth(Copy(shown, 1, ss));
    const String sel = Copy(shown, ss + 1, sl);
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetColor(clHighlightText);
    canvas.TextRect(TRect{sx, y, sx + canvas.TextWidth(sel), y + canvas.TextHeight(sel)}, sx, y, sel);
  }
  if (Focused() && CaretShown()) {
    const int cx = x + canvas.TextWidth(Copy(shown, 1, FEngine.CaretPos()));
    canvas.Pen()->SetColor(Font()->Color());
    canvas.MoveTo(cx, y);
    canvas.LineTo(cx, y + canvas.TextHeight(shown));
  }
  canvas.SetHandle(nullptr);
}

VCL_IMPLEMENT_CLASS(TEdit, TCustomEdit)
void TEdit::DeclareProperties(TPropertyTable<TEdit>& P) {
  PublishAnchorsAndConstraints(P);
  P.Add("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  P.Add("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  P.Add("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  P.Add("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(false);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  P.Add("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(Char(0));
  PublishHints(P);
  P.Add("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  PublishTabs(P, true);
  P.Add("Text", &TControl::Text, &TControl::SetText);
  PublishVisible(P);
  P.Add("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

// ---- TCustomLabel ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomLabel, TGraphicControl)
VCL_NO_PROPERTIES(TCustomLabel)

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  FColor = clBtnFace;
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

String StripAccelChars(const String& c) {
  // Most captions have no accelerator: they are copied as they stand.
  if (c.find('&') == String::npos) return c;
  String out;
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '&') {
      if (i + 1 < c.size() && c[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c[i];
  }
  return out;
}

String TCustomLabel::DisplayCaption() const {
  if (!FShowAccelChar) return Caption();
  return StripAccelChars(Caption());
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || FWordWrap || IsLoading()) return;
  const String text = DisplayCaption();
  const int w = FontMetrics().TextWidth(*Font(), text.empty() ? String(" ") : text);
  const int h = FontMetrics().TextHeight(*Font());
  int left = Left();
  if (FAlignment == taRightJustify) left = Left() + Width() - w;
  SetBounds(left, Top(), w, h);
}

void TCustomLabel::SetAutoSize(bool V) {
  if (V == FAutoSize) return;
  FAutoSize = V;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout V) {
  if (V == FLayout) return;
  FLayout = V;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool V) {
  if (V == FWordWrap) return;
  FWordWrap = V;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool V) {
  if (V == FShowAccelChar) return;
  FShowAccelChar = V;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* V) {
  if (V == FFocusControl) return;
  FFocusControl = V;
  if (V) FreeNotification(V);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && static_cast<TComponent*>(FFocusControl) == AComponent)
    FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage& M) {
  TGraphicControl::CMTextChanged(M);
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& M) {
  TGraphicControl::CMFontChanged(M);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& M) {
  if (FShowAccelChar && FFocusControl && Enabled() && IsAccel(static_cast<Char>(M.WParam), Caption()) &&
      FFocusControl->CanFocus()) {
    FFocusControl->SetFocus();
    M.Result = 1;
    return;
  }
  TGraphicControl::CMDialogChar(M);
}

void TCustomLabel::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  if (!FTransparent) {
    c.Brush()->SetColor(Color());
    c.FillRect(r);
  }
  c.Brush()->SetStyle(bsClear);
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  const String text = DisplayCaption();
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  int x = 0, y = 0;
  if (FAlignment == taRightJustify) x = r.Right - w;
  else if (FAlignment == taCenter) x = (r.Width() - w) / 2;
  if (FLayout == tlCenter) y = (r.Height() - h) / 2;
  else if (FLayout == tlBottom) y = r.Bottom - h;
  c.TextRect(r, x, y, text);
}

VCL_IMPLEMENT_CLASS(TLabel, TCustomLabel)
void TLabel::DeclareProperties(TPropertyTable<TLabel>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  P.Add("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
  PublishBiDi(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  PublishDrag(P, true);
  PublishEnabled(P);
  P.Add("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  PublishFont(P);
  P.Add("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  PublishParentColor(P, true);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  P.Add("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  PublishVisible(P);
  P.Add("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

// ---- TButtonControl, TButton -------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TButtonControl, TWinControl)
VCL_NO_PROPERTIES(TButtonControl)

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TButtonControl::CheckOnRelease(TMessage& M, const std::function<void()>& Check) {
  if (ControlState().Contains(csClicked)) {
    SetControlState(ControlState() - csClicked);
    if (ClientRect().Contains(ParamToPoint(M.LParam))) {
      Check();
      if (!IsAlive(this)) return;
    }
  }
  TWinControl::WMLButtonUp(M);
}

void TButtonControl::PaintWithMark(HDC DC, TAlignment Alignment, int Box,
                                   const std::function<void(TCanvas& Canvas, int X, int Y)>& PaintMark) {
  TCanvas c;
  c.SetHandle(DC);
  const TRect r = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(r);
  PaintMark(c, Alignment == taLeftJustify ? r.Right - Box : 0, (r.Height() - Box) / 2);
  c.Font()->Assign(Font());
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  c.Brush()->SetStyle(bsClear);
  const String text = StripAccelChars(Caption());
  const int tx = Alignment == taLeftJustify ? 0 : Box + 4;
  c.TextOut(tx, (r.Height() - c.TextHeight(text)) / 2, text);
  c.SetHandle(nullptr);
}

VCL_IMPLEMENT_CLASS(TButton, TButtonControl)
void TButton::DeclareProperties(TPropertyTable<TButton>& P) {
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  P.Add("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, true);
  PublishVisible(P);
  PublishMouseEvents(P, false);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption};
  FColor = clBtnFace;
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool V) {
  if (V == FDefault) return;
  FDefault = V;
  RecreateWnd();
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TButton::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CMDialogKey(TMessage& M) {
  const Word key = static_cast<Word>(M.WParam);
  TCustomForm* form = GetParentForm(this);
  TWinControl* active = form ? form->ActiveControl() : nullptr;
  // The focused button takes Enter; otherwise the default button does.
  const bool isActive = Focused() || (FDefault && !(active && active != this && dynamic_cast<TButton*>(active)));
  if (((key == VK_RETURN && isActive) || (key == VK_ESCAPE && FCancel)) && ParamToShift(M.LParam).Empty() &&
      CanFocus()) {
    Click();
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(M);
}

void TButton::CMExit(TMessage& M) {
  // A Space released after the focus left clicks nothing.
  FSpaceDown = false;
  TButtonControl::CMExit(M);
}

void TButton::CMDialogChar(TMessage& M) {
  if (IsAccel(static_cast<Char>(M.WParam), Caption()) && CanFocus()) {
    Click();
    M.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(M);
}

void TButton::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN:
      if (M.WParam != VK_SPACE) break;
      FSpaceDown = true;
      return;
    case WM_KEYUP:
      if (M.WParam != VK_SPACE) break;
      if (FSpaceDown) {
        FSpaceDown = false;
        Click();
      }
      return;
    case WM_CHAR: return;   // a button takes no characters; Space clicks on its release
    case BM_CLICK: Click(); return;
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON; return;
    case WM_PAINT:
      if (M.WParam) {
        Paint(reinterpret_cast<HDC>(M.WParam));
        return;
      }
      break;
    default: break;
  }
  TButtonControl::DefaultHandler(M);
}

void TButton::Paint(HDC DC) {
  TCanvas c;
  c.SetHandle(DC);
  const TRect r = ClientRect();
  c.Brush()->SetColor(clBtnFace);
  const bool strong = FDefault || Focused();
  c.Pen()->SetColor(strong ? clWindowFrame : clBtnShadow);
  c.Rectangle(r);
  // Raised inside the outline: light top and left, shadow bottom and right.
  TRect face = r;
  InflateRect(face, -1, -1);
  DrawBevel(c, face, clBtnHighlight, clBtnShadow);
  if (strong && face.Width() > 6 && face.Height() > 6) {
    // The focus mark: a dotted-looking ring inside the face.
    TRect focus = face;
    InflateRect(focus, -3, -3);
    c.Brush()->SetColor(clBtnShadow);
    if (Focused()) c.FrameRect(focus);
  }
  c.Font()->Assign(Font());
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  c.Brush()->SetStyle(bsClear);
  PaintFace(c, r);
  c.SetHandle(nullptr);
}

void TButton::PaintFace(TCanvas& C, const TRect& R) {
  const String text = StripAccelChars(Caption());
  C.TextOut(R.Left + (R.Width() - C.TextWidth(text)) / 2, R.Top + (R.Height() - C.TextHeight(text)) / 2, text);
}

// ---- TCustomCheckBox ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomCheckBox, TButtonControl)
VCL_NO_PROPERTIES(TCustomCheckBox)

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csClickEvents, csDoubleClicks};
  FColor = clBtnFace;
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState V) {
  if (V == FState) return;
  FState = V;
  if (HandleAllocated()) Perform(BM_SETCHECK, static_cast<intptr_t>(V));
  Invalidate();
  if (!ClicksDisabled() && !IsLoading()) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  RecreateWnd();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCustomCheckBox::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= FAllowGrayed ? BS_3STATE : BS_CHECKBOX;
  if (FAlignment == taLeftJustify) P.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::WMLButtonUp(TMessage& M) {
  // The toggle replaces the plain click: Toggle runs Click itself.
  CheckOnRelease(M, [this] { Toggle(); });
}

void TCustomCheckBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_CHAR:
      if (M.WParam == ' ') Toggle();
      return;
    case BM_SETCHECK:
      if (M.WParam >= cbUnchecked && M.WParam <= cbGrayed && FState != static_cast<TCheckBoxState>(M.WParam)) {
        FState = static_cast<TCheckBoxState>(M.WParam);
        Invalidate();
      }
      return;
    case BM_GETCHECK: M.Result = FState; return;
    case BM_CLICK: Toggle(); return;
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON; return;
    case WM_PAINT:
      if (M.WParam) {
        constexpr int box = 13;
        PaintWithMark(reinterpret_cast<HDC>(M.WParam), FAlignment, box, [this](TCanvas& c, int bx, int by) {
          c.Brush()->SetColor(FState == cbGrayed || !Enabled() ? clBtnFace : clWindow);
          c.Pen()->SetColor(clBtnShadow);
          c.Rectangle(bx, by, bx + box, by + box);
          // Sunken: shadow top and left, highlight bottom and right, and the dark inner ring.
          DrawBevel(c, TRect{bx, by, bx + box, by + box}, clBtnShadow, clBtnHighlight);
          DrawBevel(c, TRect{bx + 1, by + 1, bx + box - 1, by + box - 1}, cl3DDkShadow, cl3DLight);
          if (FState != cbUnchecked) {
            // The check mark, three pixels thick.
            c.Pen()->SetColor(FState == cbGrayed || !Enabled() ? clGrayText : clWindowText);
            for (int d = 0; d < 3; ++d) {
              c.MoveTo(bx + 3, by + 5 + d);
              c.LineTo(bx + 5, by + 7 + d);
              c.LineTo(bx + 10, by + 2 + d);
            }
          }
        });
        return;
      }
      break;
    default: break;
  }
  TButtonControl::DefaultHandler(M);
}

VCL_IMPLEMENT_CLASS(TCheckBox, TCustomCheckBox)
void TCheckBox::DeclareProperties(TPropertyTable<TCheckBox>& P) {
  P.Add("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).Default(taRightJustify);
  P.Add("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  P.Add("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Default(false);
  PublishColor(P, clBtnFace);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
  PublishTabs(P, true);
  PublishVisible(P);
  PublishMouseEvents(P, false);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

// ---- TCustomGroupBox ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomGroupBox, TCustomControl)
VCL_NO_PROPERTIES(TCustomGroupBox)

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable};
  FColor = clBtnFace;
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(r);
  const int th = c.TextHeight(Caption());
  // Etched: a shadow ring with a highlight ring one pixel right and below.
  c.Brush()->SetColor(clBtnShadow);
  c.FrameRect(TRect{0, th / 2, r.Right - 1, r.Bottom - 1});
  DrawBevel(c, TRect{1, th / 2 + 1, r.Right, r.Bottom}, clBtnHighlight, clBtnHighlight);
  const String text = StripAccelChars(Caption());
  if (!text.empty()) {
    c.Brush()->SetColor(Color());
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    c.TextOut(8, 0, text);
  }
}

VCL_IMPLEMENT_CLASS(TGroupBox, TCustomGroupBox)
void TGroupBox::DeclareProperties(TPropertyTable<TGroupBox>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishColor(P, clBtnFace);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, false);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

} // namespace vcl
