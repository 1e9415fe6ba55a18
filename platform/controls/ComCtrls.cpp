// The page control and its tab sheets.
#include "platform/controls/ComCtrls.h"

#include "platform/controls/StdCtrls.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace vcl {

// ---- TTabSheet -----------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  TCustomControl::SetParent(AParent);
  auto* pc = dynamic_cast<TPageControl*>(AParent);
  if (pc == FPageControl) return;
  if (FPageControl) FPageControl->RemovePage(this);
  if (pc) pc->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& p = FPageControl->FPages;
  return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::SetTabVisible(bool V) {
  if (FTabVisible == V) return;
  FTabVisible = V;
  if (FPageControl) FPageControl->Invalidate();
}

VCL_IMPLEMENT_CLASS(TTabSheet, TCustomControl)
void TTabSheet::DeclareProperties(TPropertyTable<TTabSheet>& P) {
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  PublishFont(P);
  P.Add("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  PublishHints(P);
  PublishEnterExit(P);
}

// ---- TPageControl --------------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  for (TTabSheet* p : FPages) p->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError("Page index out of bounds (" + IntToStr(Index) + ")");
  return FPages[static_cast<size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  LayoutPages();
  if (!FActivePage && !ComponentState().Contains(csLoading)) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  const size_t index = static_cast<size_t>(it - FPages.begin());
  FPages.erase(it);
  Page->FPageControl = nullptr;
  if (FActivePage == Page) {
    FActivePage = nullptr;
    if (!FPages.empty() && !ComponentState().Contains(csDestroying))
      SetActivePage(FPages[std::min(index, FPages.size() - 1)]);
  }
  Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->FPageControl != this)
    throw EInvalidOperation("Tab sheet " + Value->Name() + " is not a page of " + Name());
  if (ComponentState().Contains(csLoading)) {
    FStreamedActive = Value ? Value->Name() : String();
    FActivePage = Value;
    return;
  }
  FActivePage = Value;
  for (TTabSheet* p : FPages) p->SetVisible(p == Value);
  Invalidate();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Index) { SetActivePage(Index < 0 ? nullptr : Pages(Index)); }

void TPageControl::Loaded() {
  TCustomControl::Loaded();
  TTabSheet* active = FActivePage;
  if (!active && !FPages.empty()) active = FPages.front();
  FActivePage = nullptr;
  SetActivePage(active);
  LayoutPages();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActivePage) FActivePage = nullptr;
}

TRect TPageControl::TabRect(int Index) const {
  int x = 2;
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* p = FPages[static_cast<size_t>(i)];
    if (!p->TabVisible()) {
      if (i == Index) return TRect{};
      continue;
    }
    const int w = const_cast<TPageControl*>(this)->Canvas()->TextWidth(p->Caption()) + 12;
    if (i == Index) return TRect{x, 0, x + w, TabHeight};
    x += w;
  }
  return TRect{};
}

void TPageControl::LayoutPages() {
  const TRect r = ClientRect();
  for (TTabSheet* p : FPages)
    p->SetBounds(4, TabHeight + 4, std::max(0, r.Width() - 8), std::max(0, r.Height() - TabHeight - 8));
}

void TPageControl::Resize() {
  LayoutPages();
  TCustomControl::Resize();
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  for (int i = 0; i < PageCount(); ++i) {
    const TRect t = TabRect(i);
    if (X >= t.Left && X < t.Right && Y >= t.Top && Y < t.Bottom) {
      SetActivePage(FPages[static_cast<size_t>(i)]);
      return;
    }
  }
}

void TPageControl::Paint() {
  TCanvas& c = *Canvas();
  const TRect r = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(r);
  // The page frame below the tabs.
  c.Pen()->SetColor(clBtnHighlight);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top + TabHeight);
  c.LineTo(r.Right - 1, r.Top + TabHeight);
  c.Pen()->SetColor(clBtnShadow);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  for (int i = 0; i < PageCount(); ++i) {
    const TRect t = TabRect(i);
    if (t.Width() <= 0) continue;
    TTabSheet* p = FPages[static_cast<size_t>(i)];
    const bool active = p == FActivePage;
    const int top = active ? 0 : 2;
    c.Pen()->SetColor(clBtnHighlight);
    c.MoveTo(t.Left, t.Bottom);
    c.LineTo(t.Left, top);
    c.LineTo(t.Right - 1, top);
    c.Pen()->SetColor(clBtnShadow);
    c.LineTo(t.Right - 1, t.Bottom);
    c.Brush()->SetColor(Color());
    c.TextOut(t.Left + 6, top + 3, StripAccelChars(p->Caption()));
  }
}

VCL_IMPLEMENT_CLASS(TPageControl, TCustomControl)
void TPageControl::DeclareProperties(TPropertyTable<TPageControl>& P) {
  P.Add("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishFont(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, true);
  PublishVisible(P);
  PublishEnterExit(P);
}

} // namespace vcl
