// TControl, TWinControl, TGraphicControl, TCustomControl and the window functions.
#include "platform/controls/Controls.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/controls/Menus.h"
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_set>

namespace vcl {

namespace {

std::unordered_set<const TControl*>& LiveControls() {
  static std::unordered_set<const TControl*> s;
  return s;
}

} // namespace

// ---- TSizeConstraints ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TSizeConstraints, TPersistent)
void TSizeConstraints::DeclareProperties(TPropertyTable<TSizeConstraints>& P) {
  P.Add("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  P.Add("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  P.Add("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  P.Add("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  if (const auto* c = dynamic_cast<const TSizeConstraints*>(Source)) {
    FMaxHeight = c->FMaxHeight;
    FMaxWidth = c->FMaxWidth;
    FMinHeight = c->FMinHeight;
    FMinWidth = c->FMinWidth;
    if (OnChange) OnChange(this);
    return;
  }
  TPersistent::Assign(Source);
}

void TSizeConstraints::SetValue(int& Field, int V) {
  if (V < 0) V = 0;
  if (Field == V) return;
  Field = V;
  if (OnChange) OnChange(this);
}

void TSizeConstraints::Constrain(int& W, int& H) const {
  if (FMinWidth > 0 && W < FMinWidth) W = FMinWidth;
  if (FMaxWidth > 0 && W > FMaxWidth) W = FMaxWidth;
  if (FMinHeight > 0 && H < FMinHeight) H = FMinHeight;
  if (FMaxHeight > 0 && H > FMaxHeight) H = FMaxHeight;
}

// ---- TControl -------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TControl, TComponent)
void TControl::DeclareProperties(TPropertyTable<TControl>& P) {
  P.Add("Left", &TControl::Left, &TControl::SetLeft);
  P.Add("Top", &TControl::Top, &TControl::SetTop);
  P.Add("Width", &TControl::Width, &TControl::SetWidth);
  P.Add("Height", &TControl::Height, &TControl::SetHeight);
  P.Add("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
  P.Add("Hint", &TControl::Hint, &TControl::SetHint);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  LiveControls().insert(this);
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FFont.OnChange = [this](TObject*) { FontChanged(); };
  FConstraints.OnChange = [this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); };
}

TControl::~TControl() {
  Destroying();
  InputControlDestroyed(this);
  if (FParent) SetParent(nullptr);
  InvalidControlDestroyed(this);
  LiveControls().erase(this);
}

bool TControl::IsAlive(const TControl* C) { return C && LiveControls().count(C) != 0; }

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (const auto* w = dynamic_cast<const TWinControl*>(this); w && AParent && w->ContainsControl(AParent))
    throw EInvalidOperation("A control cannot be parented by one of its children");
  DropInvalidNotes();   // the areas recorded for this control and its children may no longer cover it
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    if (!IsDestroying()) {
      Perform(CM_PARENTCOLORCHANGED);
      Perform(CM_PARENTFONTCHANGED);
      Perform(CM_PARENTSHOWHINTCHANGED);
      Perform(CM_PARENTBIDIMODECHANGED);
      if (dynamic_cast<TWinControl*>(this)) Perform(CM_PARENTCTL3DCHANGED);
      RequestAlign();
    }
  }
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const {
  for (TControl* c : FControls)
    if (c->Owner() == Root) Proc(c);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  if (FOnConstrainedResize && !IsLoading()) {
    // The handler may narrow the limits for this one resize.
    int minW = FConstraints.MinWidth(), minH = FConstraints.MinHeight();
    int maxW = FConstraints.MaxWidth(), maxH = FConstraints.MaxHeight();
    FOnConstrainedResize(this, minW, minH, maxW, maxH);
    TSizeConstraints limits;
    limits.SetMinWidth(minW);
    limits.SetMinHeight(minH);
    limits.SetMaxWidth(maxW);
    limits.SetMaxHeight(maxH);
    limits.Constrain(AWidth, AHeight);
  } else {
    FConstraints.Constrain(AWidth, AHeight);
  }
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  if (resized && FOnCanResize && !IsLoading()) {
    bool allow = true;
    FOnCanResize(this, AWidth, AHeight, allow);
    if (!allow) {
      AWidth = FWidth;
      AHeight = FHeight;
    }
  }
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool sizeChanged = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  if (sizeChanged) Perform(WM_SIZE, 0, PointToParam(FWidth, FHeight));
  if (FAlign != alNone) RequestAlign();
  if (sizeChanged && !IsLoading()) Resize();
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

void TControl::SetClientWidth(int V) { SetWidth(V + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int V) { SetHeight(V + (FHeight - ClientHeight())); }

TPoint TControl::ClientOrigin() const {
  if (!FParent) return TPoint{FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  const TPoint o = ClientOrigin();
  return TPoint{P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  const TPoint o = ClientOrigin();
  return TPoint{P.X - o.X, P.Y - o.Y};
}

void TControl::SetAlign(TAlign V) {
  if (V == FAlign) return;
  FAlign = V;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (FParent && !IsLoading()) FParent->Realign();
}

void TControl::SetVisible(bool V) {
  if (V == FVisible) return;
  FVisible = V;
  Perform(CM_VISIBLECHANGED, V ? 1 : 0);
  RequestAlign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor V) {
  if (V == FColor) return;
  FColor = V;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool V) {
  if (V == FParentColor) return;
  FParentColor = V;
  if (V && FParent && !IsLoading()) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetFont(TFont* V) {
  if (V) FFont.Assign(V);
}

void TControl::FontChanged() {
  if (!FApplyingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool V) {
  if (V == FParentFont) return;
  FParentFont = V;
  if (V && FParent && !IsLoading()) Perform(CM_PARENTFONTCHANGED);
}

void TControl::ApplyParentFont() {
  if (!FParent) return;
  FApplyingParentFont = true;
  try {
    FFont.Assign(FParent->Font());
  } catch (...) {
    FApplyingParentFont = false;
    throw;
  }
  FApplyingParentFont = false;
}

void TControl::SetCursor(TCursor V) {
  if (V == FCursor) return;
  FCursor = V;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool V) {
  if (V == FShowHint && !FParentShowHint) return;
  FShowHint = V;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool V) {
  if (V == FParentShowHint) return;
  FParentShowHint = V;
  if (V && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode V) {
  if (V == FBiDiMode && !FParentBiDiMode) return;
  FBiDiMode = V;
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool V) {
  if (V == FParentBiDiMode) return;
  FParentBiDiMode = V;
  if (V && FParent) Perform(CM_PARENTBIDIMODECHANGED);
}

bool TControl::UseRightToLeftAlignment() const { return SysLocale.MiddleEast && FBiDiMode == bdRightToLeft; }
bool TControl::UseRightToLeftReading() const { return SysLocale.MiddleEast && FBiDiMode != bdLeftToRight; }

void TControl::SetPopupMenu(TPopupMenu* V) {
  if (V == FPopupMenu) return;
  FPopupMenu = V;
  if (V) FreeNotification(V);
}

void TControl::SetText(const String& V) {
  if (GetText() == V) return;
  String copy = V;
  Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(&copy));
  Perform(CM_TEXTCHANGED);
}

intptr_t TControl::Perform(unsigned Msg, intptr_t WParam, intptr_t LParam) {
  TMessage m;
  m.Msg = Msg;
  m.WParam = WParam;
  m.LParam = LParam;
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(M); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(M); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(M); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_CURSORCHANGED: CMCursorChanged(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_HITTEST: CMHitTest(M); break;
    case CM_GETDATALINK: CMGetDataLink(M); break;
    case CM_ENTER: CMEnter(M); break;
    case CM_EXIT: CMExit(M); break;
    case CM_DIALOGKEY: CMDialogKey(M); break;
    case CM_DIALOGCHAR: CMDialogChar(M); break;
    case CM_CTL3DCHANGED: CMCtl3DChanged(M); break;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(M); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(M); break;
    case WM_SETTEXT: WMSetText(M); break;
    case WM_PAINT: WMPaint(M); break;
    case WM_NCPAINT: WMNCPaint(M); break;
    case WM_ERASEBKGND: WMEraseBkgnd(M); break;
    case WM_LBUTTONDOWN: WMLButtonDown(M); break;
    case WM_LBUTTONUP: WMLButtonUp(M); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(M); break;
    case WM_RBUTTONDOWN: WMRButtonDown(M); break;
    case WM_RBUTTONUP: WMRButtonUp(M); break;
    case WM_MOUSEMOVE: WMMouseMove(M); break;
    case WM_CUT: WMCut(M); break;
    case WM_COPY: WMCopy(M); break;
    case WM_PASTE: WMPaste(M); break;
    case WM_UNDO: WMUndo(M); break;
    case WM_CLEAR: WMClear(M); break;
    case WM_KEYDOWN: WMKeyDown(M); break;
    case WM_KEYUP: WMKeyUp(M); break;
    case WM_CHAR: WMChar(M); break;
    case WM_SETFOCUS: WMSetFocus(M); break;
    case WM_KILLFOCUS: WMKillFocus(M); break;
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_NEXTDLGCTL: WMNextDlgCtl(M); break;
    case WM_SIZE: WMSize(M); break;
    case CN_KEYDOWN: CNKeyDown(M); break;
    case CN_CHAR: CNChar(M); break;
    case CN_COMMAND: CNCommand(M); break;
    default: DefaultHandler(M); break;
  }
}

void TControl::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_SETTEXT:
      if (M.LParam) FText = *reinterpret_cast<const String*>(M.LParam);
      M.Result = 1;
      break;
    case CM_HITTEST:
      M.Result = 1;
      break;
    default:
      break;
  }
}

void TControl::CMEnabledChanged(TMessage& M) {
  Invalidate();
  DefaultHandler(M);
}
void TControl::CMVisibleChanged(TMessage& M) {
  Invalidate();
  DefaultHandler(M);
}
void TControl::CMColorChanged(TMessage& M) {
  Invalidate();
  NotifyChildren(CM_PARENTCOLORCHANGED);
  DefaultHandler(M);
}
void TControl::CMFontChanged(TMessage& M) {
  Invalidate();
  NotifyChildren(CM_PARENTFONTCHANGED);
  DefaultHandler(M);
}
void TControl::CMParentColorChanged(TMessage& M) {
  if (FParentColor && FParent) {
    const TColor c = M.WParam != 0 ? TColor(static_cast<int32_t>(M.LParam)) : FParent->Color();
    if (c != FColor) {
      FColor = c;
      Perform(CM_COLORCHANGED);
    }
  }
  DefaultHandler(M);
}
void TControl::CMParentFontChanged(TMessage& M) {
  if (FParentFont && FParent) ApplyParentFont();
  DefaultHandler(M);
}
void TControl::CMParentShowHintChanged(TMessage& M) {
  if (FParentShowHint && FParent && FParent->ShowHint() != FShowHint) {
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
  }
  DefaultHandler(M);
}
void TControl::CMParentBiDiModeChanged(TMessage& M) {
  if (FParentBiDiMode && FParent && FParent->BiDiMode() != FBiDiMode) {
    FBiDiMode = FParent->BiDiMode();
    Perform(CM_BIDIMODECHANGED);
  }
  DefaultHandler(M);
}
void TControl::CMBiDiModeChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMShowHintChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMTextChanged(TMessage& M) {
  Invalidate();
  DefaultHandler(M);
}
void TControl::CMCursorChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMMouseEnter(TMessage& M) { DefaultHandler(M); }
void TControl::CMMouseLeave(TMessage& M) { DefaultHandler(M); }
void TControl::CMHitTest(TMessage& M) { DefaultHandler(M); }
void TControl::CMGetDataLink(TMessage& M) {
  M.Result = 0;
  DefaultHandler(M);
}
void TControl::CMEnter(TMessage& M) { DefaultHandler(M); }
void TControl::CMExit(TMessage& M) { DefaultHandler(M); }
void TControl::CMDialogKey(TMessage& M) { DefaultHandler(M); }
void TControl::CMDialogChar(TMessage& M) { DefaultHandler(M); }
void TControl::CMCtl3DChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMParentCtl3DChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMWantSpecialKey(TMessage& M) { DefaultHandler(M); }
void TControl::WMSetText(TMessage& M) { DefaultHandler(M); }
void TControl::WMPaint(TMessage& M) { DefaultHandler(M); }
void TControl::WMNCPaint(TMessage& M) { DefaultHandler(M); }
void TControl::WMEraseBkgnd(TMessage& M) { DefaultHandler(M); }

void TControl::WMLButtonDown(TMessage& M) {
  const TShiftState shift = ParamToShift(M.WParam);
  const TPoint p = ParamToPoint(M.LParam);
  if (FControlStyle.Contains(csCaptureMouse)) SetCaptureControl(this);
  FControlState.Include(csLButtonDown);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  MouseDown(mbLeft, shift, p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMLButtonUp(TMessage& M) {
  const TShiftState shift = ParamToShift(M.WParam);
  const TPoint p = ParamToPoint(M.LParam);
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  FControlState.Exclude(csLButtonDown);
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    if (ClientRect().Contains(p)) Click();
  }
  if (!IsAlive(this)) return;
  MouseUp(mbLeft, shift, p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMLButtonDblClk(TMessage& M) {
  const TShiftState shift = ParamToShift(M.WParam) + ssDouble;
  const TPoint p = ParamToPoint(M.LParam);
  if (FControlStyle.Contains(csCaptureMouse)) SetCaptureControl(this);
  FControlState.Include(csLButtonDown);
  if (FControlStyle.Contains(csDoubleClicks)) DblClick();
  if (!IsAlive(this)) return;
  MouseDown(mbLeft, shift, p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMRButtonDown(TMessage& M) {
  const TPoint p = ParamToPoint(M.LParam);
  MouseDown(mbRight, ParamToShift(M.WParam), p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMRButtonUp(TMessage& M) {
  const TPoint p = ParamToPoint(M.LParam);
  MouseUp(mbRight, ParamToShift(M.WParam), p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMMouseMove(TMessage& M) {
  const TPoint p = ParamToPoint(M.LParam);
  MouseMove(ParamToShift(M.WParam), p.X, p.Y);
  if (IsAlive(this)) DefaultHandler(M);
}

void TControl::WMCut(TMessage& M) { DefaultHandler(M); }
void TControl::WMCopy(TMessage& M) { DefaultHandler(M); }
void TControl::WMPaste(TMessage& M) { DefaultHandler(M); }
void TControl::WMUndo(TMessage& M) { DefaultHandler(M); }
void TControl::WMClear(TMessage& M) { DefaultHandler(M); }
void TControl::WMKeyDown(TMessage& M) { DefaultHandler(M); }
void TControl::WMKeyUp(TMessage& M) { DefaultHandler(M); }
void TControl::WMChar(TMessage& M) { DefaultHandler(M); }
void TControl::WMSetFocus(TMessage& M) { DefaultHandler(M); }
void TControl::WMKillFocus(TMessage& M) { DefaultHandler(M); }
void TControl::WMGetDlgCode(TMessage& M) { DefaultHandler(M); }
void TControl::WMNextDlgCtl(TMessage& M) { DefaultHandler(M); }
void TControl::WMSize(TMessage& M) { DefaultHandler(M); }
void TControl::CNKeyDown(TMessage& M) { DefaultHandler(M); }
void TControl::CNChar(TMessage& M) { DefaultHandler(M); }
void TControl::CNCommand(TMessage& M) { DefaultHandler(M); }

void TControl::Invalidate() {
  ++FInvalidateCount;
  InvalidateControl(this);
}

void TControl::Repaint() {
  if (FParent) FParent->Repaint();
}

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && static_cast<TComponent*>(FPopupMenu) == AComponent)
    FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED);
    RequestAlign();
  }
}

// ---- TWinControl ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TWinControl, TControl)
VCL_NO_PROPERTIES(TWinControl)

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FAsWinControl = this; }

TWinControl::~TWinControl() {
  Destroying();
  DestroyControls();
  DiscardPostedMessages(this);
  if (TCustomForm* f = GetParentForm(this); f && f != static_cast<TControl*>(this)) f->ControlRemoved(this);
  if (FParent) SetParent(nullptr);
  FAsWinControl = nullptr;
}

void TWinControl::DestroyControls() {
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    c->Free();
  }
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
  return FControls[static_cast<size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* C) const {
  for (; C; C = C->Parent())
    if (C == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* C) {
  FControls.push_back(C);
  C->SetParentDirect(this);
  if (auto* w = dynamic_cast<TWinControl*>(C)) {
    FTabList.push_back(w);
    if (w->FPendingTabOrder >= 0) {
      const int pending = w->FPendingTabOrder;
      w->FPendingTabOrder = -1;
      w->SetTabOrder(pending);
    }
  }
}

void TWinControl::RemoveControl(TControl* C) {
  if (TCustomForm* f = GetParentForm(this)) f->ControlRemoved(C);
  FControls.erase(std::remove(FControls.begin(), FControls.end(), C), FControls.end());
  if (auto* w = dynamic_cast<TWinControl*>(C))
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
  C->SetParentDirect(nullptr);
  if (!IsDestroying()) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
    if (IsDesigning() && c->ControlStyle().Contains(csNoDesignVisible)) continue;
    if (c->BoundsRect().Contains(P)) return c;
  }
  return nullptr;
}

void TWinControl::NotifyChildren(unsigned Msg) {
  // Children may remove themselves while notified; walk a copy.
  const std::vector<TControl*> children = FControls;
  for (TControl* c : children)
    if (IsAlive(c) && c->Parent() == this) c->Perform(Msg);
}

void TWinControl::Realign() {
  if (FAligning || IsLoading() || IsDestroying()) return;
  TRect r = ClientRect();
  AlignControls(nullptr, r);
}

void TWinControl::AlignControls(TControl*, TRect& R) {
  FAligning = true;
  try {
    auto place = [&](TAlign Which) {
      for (TControl* c : FControls) {
        if (c->Align() != Which || !c->Visible()) continue;
        switch (Which) {
          case alTop:
            c->SetBounds(R.Left, R.Top, R.Width(), c->Height());
            R.Top += c->Height();
            break;
          case alBottom:
            c->SetBounds(R.Left, R.Bottom - c->Height(), R.Width(), c->Height());
            R.Bottom -= c->Height();
            break;
          case alLeft:
            c->SetBounds(R.Left, R.Top, c->Width(), R.Height());
            R.Left += c->Width();
            break;
          case alRight:
            c->SetBounds(R.Right - c->Width(), R.Top, c->Width(), R.Height());
            R.Right -= c->Width();
            break;
          case alClient:
            c->SetBounds(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
            break;
          default:
            break;
        }
      }
    };
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int w = Width(), h = Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (w != Width() || h != Height()) Realign();
}

HWND TWinControl::Handle() {
  if (!FHandleAllocated) CreateHandle();
  return this;
}

void TWinControl::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  FParams = params;
  FHandleAllocated = true;
  CreateWnd();
}

void TWinControl::CreateWnd() {}
void TWinControl::DestroyWnd() {}

void TWinControl::RecreateWnd() {
  if (!FHandleAllocated) return;
  FControlState.Include(csDestroyingHandle);
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
  FHandleAllocated = false;
  ++FRecreateCount;
  CreateHandle();
  Invalidate();
}

void TWinControl::DestroyHandle() {
  if (!FHandleAllocated) return;
  FControlState.Include(csDestroyingHandle);
  DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
  FHandleAllocated = false;
}

void TWinControl::CreateParams(TCreateParams& P) {
  P.Caption = FText;
  P.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) P.Style |= WS_CLIPCHILDREN;
  if (Visible()) P.Style |= WS_VISIBLE;
  if (!Enabled()) P.Style |= WS_DISABLED;
  if (FTabStop) P.Style |= WS_TABSTOP;
  P.X = Left();
  P.Y = Top();
  P.Width = Width();
  P.Height = Height();
  P.WndParent = Parent();
  P.WinClassName = ClassName();
}

TRect TWinControl::ClientRect() const {
  const TRect f = FrameWidths();
  return TRect{0, 0, std::max(0, Width() - f.Left - f.Right), std::max(0, Height() - f.Top - f.Bottom)};
}

TPoint TWinControl::ClientOrigin() const {
  const TRect f = FrameWidths();
  if (!Parent()) return TPoint{Left() + f.Left, Top() + f.Top};
  const TPoint p = Parent()->ClientOrigin();
  return TPoint{p.X + Left() + f.Left, p.Y + Top() + f.Top};
}

void TWinControl::SetTabStop(bool V) {
  if (V == FTabStop) return;
  FTabStop = V;
  Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
  if (!FParent) return FPendingTabOrder;
  const auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int V) {
  if (!FParent) {
    FPendingTabOrder = V;
    return;
  }
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const int n = static_cast<int>(list.size());
  const int pos = (V < 0 || V > n) ? n : V;
  list.insert(list.begin() + pos, this);
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  const TCustomForm* form = GetParentForm(this);
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) throw EInvalidOperation("Cannot focus " + (Name().empty() ? ClassName() : Name()) + ": it is not on a form");
  if (static_cast<TControl*>(form) == this) {
    form->FocusControl(nullptr);
    return;
  }
  form->FocusControl(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* w : FTabList) {
    List.push_back(w);
    w->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Cur, bool GoForward, bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  const int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == Cur) start = i;
  int i = start;
  for (int steps = 0; steps < n; ++steps) {
    if (GoForward) i = (i + 1) % n;
    else i = (i <= 0 ? n : i) - 1;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c == Cur) break;
    if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* Cur, bool GoForward, bool CheckTabStop) {
  TWinControl* next = FindNextControl(Cur, GoForward, CheckTabStop, false);
  if (next) next->SetFocus();
}

void TWinControl::SetCtl3D(bool V) {
  if (V == FCtl3D && !FParentCtl3D) return;
  const bool changed = V != FCtl3D;
  FCtl3D = V;
  FParentCtl3D = false;
  if (changed) Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool V) {
  if (V == FParentCtl3D) return;
  FParentCtl3D = V;
  if (V && FParent) Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::Repaint() {
  if (FHandleAllocated || Showing()) RenderWindow(this);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  if (FParentCtl3D && FParent) Perform(CM_PARENTCTL3DCHANGED);
  Realign();
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::CMEnter(TMessage& M) {
  DoEnter();
  (void)M;
}

void TWinControl::CMExit(TMessage& M) {
  DoExit();
  (void)M;
}

void TWinControl::CMFontChanged(TMessage& M) { TControl::CMFontChanged(M); }
void TWinControl::CMColorChanged(TMessage& M) { TControl::CMColorChanged(M); }

void TWinControl::CMCtl3DChanged(TMessage& M) {
  NotifyChildren(CM_PARENTCTL3DCHANGED);
  RecreateWnd();
  Invalidate();
  DefaultHandler(M);
}

void TWinControl::CMParentCtl3DChanged(TMessage& M) {
  if (FParentCtl3D && FParent && FParent->Ctl3D() != FCtl3D) {
    FCtl3D = FParent->Ctl3D();
    Perform(CM_CTL3DCHANGED);
  }
  DefaultHandler(M);
}

void TWinControl::CMShowHintChanged(TMessage& M) {
  NotifyChildren(CM_PARENTSHOWHINTCHANGED);
  DefaultHandler(M);
}

void TWinControl::CMBiDiModeChanged(TMessage& M) {
  NotifyChildren(CM_PARENTBIDIMODECHANGED);
  RecreateWnd();
  DefaultHandler(M);
}

void TWinControl::CMEnabledChanged(TMessage& M) {
  // Disabling the focused control leaves the focus where it is (the pop-ups rely on that).
  TControl::CMEnabledChanged(M);
}

void TWinControl::CMVisibleChanged(TMessage& M) {
  TControl::CMVisibleChanged(M);
  if (M.WParam != 0 || IsLoading() || IsDestroying()) return;
  // Hiding the focused control (or a container holding it) takes the focus to the next tab stop,
  // else to the form. The control stays hidden when its exit raises; the error is reported.
  TCustomForm* form = GetParentForm(this);
  if (!form || static_cast<TControl*>(form) == this || !form->Visible() || form->FocusMoving()) return;
  TWinControl* active = form->ActiveControl();
  if (!active || (active != this && !ContainsControl(active))) return;
  TWinControl* next = form->FindNextControl(active, true, true, false);
  try {
    form->FocusControl(next == active ? nullptr : next);
  } catch (...) {
    Application->HandleException(this);
  }
}

TWinControl* TWinControl::KeyPreviewForm() const {
  TCustomForm* form = GetParentForm(this);
  if (!form || static_cast<const TControl*>(form) == this || !form->KeyPreview()) return nullptr;
  return form;
}

namespace {
// The control whose CM_WANTSPECIALKEY took the key stroke being delivered: its Enter or Esc is then
// a normal character and skips the default and cancel buttons.
const TWinControl* gSpecialKeyTaker = nullptr;

bool IsSpecialKey(intptr_t Key) {
  return Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN || Key == VK_RETURN ||
         Key == VK_ESCAPE;
}
} // namespace

void TWinControl::WMKeyDown(TMessage& M) {
  Word key = static_cast<Word>(M.WParam);
  // With KeyPreview the form sees the key first and can take it.
  if (TWinControl* form = KeyPreviewForm()) {
    form->KeyDown(key, ParamToShift(M.LParam));
    M.WParam = key;
    if (key == 0 || !IsAlive(this)) return;
  }
  KeyDown(key, ParamToShift(M.LParam));
  M.WParam = key;
  if (key == 0 || !IsAlive(this)) return;
  DefaultHandler(M);
}

void TWinControl::WMKeyUp(TMessage& M) {
  gSpecialKeyTaker = nullptr;
  Word key = static_cast<Word>(M.WParam);
  if (TWinControl* form = KeyPreviewForm()) {
    form->KeyUp(key, ParamToShift(M.LParam));
    if (key == 0 || !IsAlive(this)) return;
  }
  KeyUp(key, ParamToShift(M.LParam));
  M.WParam = key;
  if (key == 0 || !IsAlive(this)) return;
  DefaultHandler(M);
}


void TWinControl::WMChar(TMessage& M) {
  const bool special = gSpecialKeyTaker == this;
  gSpecialKeyTaker = nullptr;
  Char key = static_cast<Char>(M.WParam);
  if (TWinControl* form = KeyPreviewForm()) {
    form->KeyPress(key);
    M.WParam = static_cast<intptr_t>(key);
    if (key == 0 || !IsAlive(this)) return;
  }
  KeyPress(key);
  M.WParam = static_cast<intptr_t>(key);
  if (key == 0 || !IsAlive(this)) return;
  if ((key == 13 || key == 27) && !special && (Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS) == 0) {
    // Enter and Esc that the control did not consume go to the form's default or cancel button.
    if (TCustomForm* form = GetParentForm(this)) {
      if (form->Perform(CM_DIALOGKEY, key == 13 ? VK_RETURN : VK_ESCAPE, M.LParam) != 0) return;
    }
    if (!IsAlive(this)) return;
  }
  DefaultHandler(M);
}

void TWinControl::CNKeyDown(TMessage& M) {
  const TShiftState shift = ParamToShift(M.LParam);
  gSpecialKeyTaker = nullptr;
  // A control that wants a navigation key gets it as a normal key: no focus move, no default or
  // cancel button.
  if (IsSpecialKey(M.WParam) && Perform(CM_WANTSPECIALKEY, M.WParam, M.LParam) != 0) {
    gSpecialKeyTaker = this;
    M.Result = 0;
    return;
  }
  if (M.WParam == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) &&
      (Perform(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0) {
    if (TCustomForm* form = GetParentForm(this)) {
      TWinControl* cur = static_cast<TControl*>(form) == this ? nullptr : this;
      M.Result = 1;
      form->SelectNext(cur, !shift.Contains(ssShift), true);
      return;
    }
  }
  DefaultHandler(M);
}

void TWinControl::WMPaint(TMessage& M) {
  if (M.WParam != 0) {
    HDC dc = reinterpret_cast<HDC>(M.WParam);
    PaintWindow(dc);
    PaintControls(dc);
    return;
  }
  HDC dc = GetDC(this);
  try {
    PaintWindow(dc);
    PaintControls(dc);
  } catch (...) {
    ReleaseDC(this, dc);
    throw;
  }
  ReleaseDC(this, dc);
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage m;
  m.Msg = WM_PAINT;
  m.WParam = reinterpret_cast<intptr_t>(DC);
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC) {
  (void)DC;
  const TPoint origin = WindowOriginInForm(this);
  const TRect frame = FrameWidths();
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !IsAlive(c)) continue;
    // A windowless child paints inside its bounds and its parent's visible client area; during a
    // partial repaint, one outside the invalid rectangle is not painted at all.
    const TRect clip = IntersectRects(VisibleWindowClip(this, true), ControlRectInForm(c));
    if (clip.IsEmpty() && PartialRepaintRunning()) continue;
    HDC child = CreateDeviceContext(ScreenDevice(),
                                    TPoint{origin.X + frame.Left + c->Left(), origin.Y + frame.Top + c->Top()}, c->Name(),
                                    clip);
    try {
      c->Perform(WM_PAINT, reinterpret_cast<intptr_t>(child));
    } catch (...) {
      DeleteDC(child);
      throw;
    }
    DeleteDC(child);
  }
}

void TWinControl::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_PAINT:
      if (M.WParam != 0) {
        HDC dc = reinterpret_cast<HDC>(M.WParam);
        HBRUSH b = CreateSolidBrush(FColor);
        FillRect(dc, ClientRect(), b);
        DeleteObject(b);
      }
      break;
    case WM_NCPAINT:
      PaintDefaultFrame();
      break;
    case WM_ERASEBKGND:
      if (M.WParam != 0) {
        HBRUSH b = CreateSolidBrush(FColor);
        FillRect(reinterpret_cast<HDC>(M.WParam), ClientRect(), b);
        DeleteObject(b);
        M.Result = 1;
      }
      break;
    case WM_GETDLGCODE:
      M.Result = 0;
      break;
    default:
      TControl::DefaultHandler(M);
      break;
  }
}

void TWinControl::PaintDefaultFrame() {
  const TRect f = FrameWidths();
  if (f.Left <= 0 && f.Top <= 0) return;
  HDC dc = GetWindowDC(this);
  TRect r{0, 0, Width(), Height()};
  HBRUSH outer = CreateSolidBrush(f.Left >= 2 ? clBtnShadow : clWindowFrame);
  HBRUSH inner = CreateSolidBrush(cl3DDkShadow);
  try {
    // Sunken: each ring is dark at the top and left and light at the bottom and right.
    FrameRect(dc, r, outer);
    if (f.Left >= 2) DrawBevel(dc, r, clBtnShadow, clBtnHighlight);
    for (int i = 1; i < f.Left; ++i) {
      InflateRect(r, -1, -1);
      FrameRect(dc, r, inner);
      DrawBevel(dc, r, cl3DDkShadow, cl3DLight);
    }
  } catch (...) {
    DeleteObject(outer);
    DeleteObject(inner);
    ReleaseDC(this, dc);
    throw;
  }
  DeleteObject(outer);
  DeleteObject(inner);
  ReleaseDC(this, dc);
}

// ---- TGraphicControl, TCustomControl --------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TGraphicControl, TControl)
VCL_NO_PROPERTIES(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::WMPaint(TMessage& M) {
  if (M.WParam == 0) {
    DefaultHandler(M);
    return;
  }
  FCanvas.SetHandle(reinterpret_cast<HDC>(M.WParam));
  FCanvas.Font()->Assign(Font());
  try {
    Paint();
  } catch (...) {
    FCanvas.SetHandle(nullptr);
    throw;
  }
  FCanvas.SetHandle(nullptr);
}

VCL_IMPLEMENT_CLASS(TCustomControl, TWinControl)
VCL_NO_PROPERTIES(TCustomControl)

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::Paint() {
  FCanvas.Brush()->SetColor(Color());
  FCanvas.FillRect(ClientRect());
}

void TCustomControl::PaintWindow(HDC DC) {
  FCanvas.SetHandle(DC);
  FCanvas.Font()->Assign(Font());
  FCanvas.Brush()->SetColor(Color());
  try {
    Paint();
  } catch (...) {
    FCanvas.SetHandle(nullptr);
    throw;
  }
  FCanvas.SetHandle(nullptr);
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  const TControl* top = Control;
  while (top->Parent()) top = top->Parent();
  const auto* w = dynamic_cast<const TWinControl*>(top);
  if (!w || !w->FIsForm) return nullptr;
  return static_cast<TCustomForm*>(const_cast<TWinControl*>(w));
}

// ---- window functions ---------------------------------------------------------------------------------

TPoint WindowOriginInForm(const TControl* C) {
  if (!C || !C->Parent()) return TPoint{};
  const TWinControl* p = C->Parent();
  const TPoint po = WindowOriginInForm(p);
  const TRect f = p->FrameWidths();
  return TPoint{po.X + f.Left + C->Left(), po.Y + f.Top + C->Top()};
}

HDC GetWindowDC(HWND Wnd) {
  if (!Wnd) return nullptr;
  return CreateDeviceContext(ScreenDevice(), WindowOriginInForm(Wnd), Wnd->Name(), VisibleWindowClip(Wnd, false));
}

HDC GetDC(HWND Wnd) {
  if (!Wnd) return nullptr;
  const TPoint o = WindowOriginInForm(Wnd);
  const TRect f = Wnd->FrameWidths();
  return CreateDeviceContext(ScreenDevice(), TPoint{o.X + f.Left, o.Y + f.Top}, Wnd->Name(), VisibleWindowClip(Wnd, true));
}

int ReleaseDC(HWND, HDC DC) { return DeleteDC(DC); }

bool GetWindowRect(HWND Wnd, TRect* R) {
  if (!Wnd || !R) return false;
  TPoint o;
  if (Wnd->Parent()) o = Wnd->Parent()->ClientToScreen(TPoint{Wnd->Left(), Wnd->Top()});
  else o = TPoint{Wnd->Left(), Wnd->Top()};
  *R = Bounds(o.X, o.Y, Wnd->Width(), Wnd->Height());
  return true;
}

bool GetClientRect(HWND Wnd, TRect* R) {
  if (!Wnd || !R) return false;
  *R = Wnd->ClientRect();
  return true;
}

intptr_t SendMessage(HWND Wnd, unsigned Msg, intptr_t WParam, intptr_t LParam) {
  return Wnd ? Wnd->Perform(Msg, WParam, LParam) : 0;
}

namespace {

struct TPosted {
  HWND Wnd;
  TMessage Msg;
};

std::deque<TPosted>& PostedQueue() {
  static std::deque<TPosted> q;
  return q;
}

std::map<int, int>& MetricOverrides() {
  static std::map<int, int> m;
  return m;
}

} // namespace

bool PostMessage(HWND Wnd, unsigned Msg, intptr_t WParam, intptr_t LParam) {
  if (!Wnd) return false;
  TPosted p;
  p.Wnd = Wnd;
  p.Msg.Msg = Msg;
  p.Msg.WParam = WParam;
  p.Msg.LParam = LParam;
  PostedQueue().push_back(p);
  return true;
}

void DiscardPostedMessages(TWinControl* Wnd) {
  auto& q = PostedQueue();
  q.erase(std::remove_if(q.begin(), q.end(), [Wnd](const TPosted& p) { return p.Wnd == Wnd; }), q.end());
}

int DeliverPostedMessages(const std::function<void(const std::exception_ptr&)>& OnError) {
  int delivered = 0;
  auto& q = PostedQueue();
  while (!q.empty()) {
    TPosted p = q.front();
    q.pop_front();
    if (!TControl::IsAlive(p.Wnd)) continue;
    ++delivered;
    try {
      p.Wnd->Perform(p.Msg.Msg, p.Msg.WParam, p.Msg.LParam);
    } catch (...) {
      if (!OnError) throw;
      OnError(std::current_exception());
    }
  }
  return delivered;
}

int PostedMessageCount() { return static_cast<int>(PostedQueue().size()); }

bool RedrawWindow(HWND Wnd, const TRect*, void*, unsigned Flags) {
  if (!Wnd) return false;
  if (Flags & RDW_FRAME) Wnd->Perform(WM_NCPAINT);
  if (Flags & (RDW_INVALIDATE | RDW_ERASE)) {
    Wnd->Invalidate();
    Wnd->Perform(WM_PAINT);
  }
  return true;
}

bool InvalidateRect(HWND Wnd, const TRect*, bool) {
  if (!Wnd) return false;
  Wnd->Invalidate();
  return true;
}

int GetSystemMetrics(int Index) {
  auto& o = MetricOverrides();
  if (auto it = o.find(Index); it != o.end()) return it->second;
  switch (Index) {
    case SM_CXSCREEN: return Screen->Width();
    case SM_CYSCREEN: return Screen->Height();
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CYMENU: return 19;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    default: return 0;
  }
}

void SetSystemMetric(int Index, int Value) { MetricOverrides()[Index] = Value; }
void ResetSystemMetrics() { MetricOverrides().clear(); }

short GetKeyState(int VirtKey) {
  const TShiftState s = CurrentShiftState();
  bool down = false;
  switch (VirtKey) {
    case VK_SHIFT: down = s.Contains(ssShift); break;
    case VK_CONTROL: down = s.Contains(ssCtrl); break;
    case VK_MENU: down = s.Contains(ssAlt); break;
    case VK_LBUTTON: down = s.Contains(ssLeft); break;
    case VK_RBUTTON: down = s.Contains(ssRight); break;
    default: down = false; break;
  }
  return down ? static_cast<short>(-128) : 0;
}

HWND GetFocus() {
  TCustomForm* f = Screen->ActiveForm();
  if (!f) return nullptr;
  return f->ActiveControl() ? f->ActiveControl() : f;
}

void RenderWindow(TWinControl* Wnd) {
  if (!Wnd || !Wnd->Visible()) return;
  if (!Wnd->Parent()) ValidateWindow(Wnd);
  Wnd->Perform(WM_NCPAINT);
  Wnd->Perform(WM_PAINT);
  for (int i = 0; i < Wnd->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(Wnd->Controls(i))) RenderWindow(w);
}

} // namespace vcl
