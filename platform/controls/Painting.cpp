// Invalidation and partial repaint: the rectangles Invalidate() records per top-level window, the
// clip of window DCs (a window's visible part, narrowed to the rectangle being repainted), and
// UpdateInvalidRects, which repaints just those rectangles, parents first.
#include "platform/controls/Controls.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vcl {

namespace {

// One recorded area: the window that repaints it and the rectangle, in top-level coordinates.
struct TInvalid {
  TWinControl* Wnd = nullptr;
  TRect R;
};

// More rectangles than this in one window are merged into the whole window.
constexpr size_t MaxInvalidRects = 64;

// The areas due in one top-level window. Whole: the window is due entire, so nothing more needs
// recording until it is repainted (a form scrolled through many records invalidates its edits
// over and over without painting).
struct TPendingList {
  std::vector<TInvalid> Items;
  bool Whole = false;
};

std::map<const TControl*, TPendingList>& Pending() {
  static std::map<const TControl*, TPendingList> m;
  return m;
}

// Bumped whenever recorded areas are dropped (a repaint, a validation, a destroyed window), which
// makes every control's invalidation note stale.
uint64_t gGeneration = 1;

// The rectangle the running partial repaint is limited to (NoClip when none runs).
TRect gRepaintClip = NoClip();
bool gRepainting = false;

TWinControl* TopOf(TControl* C) {
  TControl* top = C;
  while (top->Parent()) top = top->Parent();
  return top->AsWinControl();
}

bool Contains(const TRect& Outer, const TRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

bool IsAncestorOrSelf(const TWinControl* A, const TControl* C) {
  for (const TControl* c = C; c; c = c->Parent())
    if (c == A) return true;
  return false;
}

// Repaints W and its windowed children over R (top-level coordinates), parents first.
void PaintTree(TWinControl* W, const TRect& R) {
  if (!W->Visible() || IntersectRects(ControlRectInForm(W), R).IsEmpty()) return;
  W->Perform(WM_NCPAINT);
  if (!TControl::IsAlive(W)) return;
  W->Perform(WM_PAINT);
  if (!TControl::IsAlive(W)) return;
  std::vector<TWinControl*> children;
  for (int i = 0; i < W->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(W->Controls(i))) children.push_back(w);
  for (TWinControl* c : children)
    if (TControl::IsAlive(c)) PaintTree(c, R);
}

} // namespace

TRect ControlRectInForm(const TControl* C) {
  if (!C) return TRect{};
  const TPoint o = WindowOriginInForm(C);
  return Bounds(o.X, o.Y, C->Width(), C->Height());
}

TRect VisibleWindowClip(const TWinControl* Wnd, bool Client) {
  if (!Wnd) return TRect{};
  TRect r = ControlRectInForm(Wnd);
  if (Client) {
    const TRect f = Wnd->FrameWidths();
    r = TRect{r.Left + f.Left, r.Top + f.Top, r.Right - f.Right, r.Bottom - f.Bottom};
    if (r.IsEmpty()) r = TRect{};
  }
  for (const TWinControl* p = Wnd->Parent(); p; p = p->Parent()) {
    const TRect pr = ControlRectInForm(p);
    const TRect f = p->FrameWidths();
    r = IntersectRects(r, TRect{pr.Left + f.Left, pr.Top + f.Top, pr.Right - f.Right, pr.Bottom - f.Bottom});
  }
  if (gRepainting) r = IntersectRects(r, gRepaintClip);
  return r;
}

bool PartialRepaintRunning() { return gRepainting; }

void InvalidateControl(TControl* C) {
  if (!C) return;
  TWinControl* top = TopOf(C);
  if (!top) return;
  TWinControl* w = C->AsWinControl();
  TInvalid e;
  if (w && C->Visible()) e.Wnd = w;
  else e.Wnd = C->Parent();
  if (!e.Wnd) return;
  e.R = ControlRectInForm(C);
  if (e.R.IsEmpty()) return;
  // Recorded already, and nothing dropped since (entries are only ever replaced by larger ones).
  TControl::TInvalidNote& note = C->InvalidNote();
  if (note.Generation == gGeneration && note.Top == top && note.Wnd == e.Wnd && note.R == e.R) return;
  const TControl::TInvalidNote asked{gGeneration, top, e.Wnd, e.R};
  const auto remember = [&] { note = asked; };
  TPendingList& pending = Pending()[top];
  // Already due entire (and not grown since): nothing to add.
  if (pending.Whole && pending.Items.size() == 1 && Contains(pending.Items.front().R, ControlRectInForm(top))) {
    remember();
    return;
  }
  auto& list = pending.Items;
  // The rectangle test first: it is cheap and rules out nearly every entry before the parent walk.
  for (const TInvalid& old : list)
    if (Contains(old.R, e.R) && IsAncestorOrSelf(old.Wnd, e.Wnd)) {
      remember();
      return;
    }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const TInvalid& old) { return Contains(e.R, old.R) && IsAncestorOrSelf(e.Wnd, old.Wnd); }),
             list.end());
  if (list.size() >= MaxInvalidRects) {
    list.clear();
    e.Wnd = top;
    e.R = ControlRectInForm(top);
  }
  pending.Whole = e.Wnd == top && Contains(e.R, ControlRectInForm(top));
  list.push_back(e);
  remember();
}

std::vector<TRect> InvalidRects(const TWinControl* Top) {
  std::vector<TRect> out;
  auto it = Pending().find(Top);
  if (it == Pending().end()) return out;
  for (const TInvalid& e : it->second.Items) out.push_back(e.R);
  return out;
}

std::vector<TRect> UpdateInvalidRects(TWinControl* Top) {
  std::vector<TRect> painted;
  if (!Top) return painted;
  auto it = Pending().find(Top);
  if (it == Pending().end()) return painted;
  const std::vector<TInvalid> list = std::move(it->second.Items);
  Pending().erase(it);
  ++gGeneration;
  struct TRestore {
    ~TRestore() {
      gRepainting = false;
      gRepaintClip = NoClip();
    }
  } restore;
  for (const TInvalid& e : list) {
    if (!TControl::IsAlive(e.Wnd) || !e.Wnd->Showing()) continue;
    gRepainting = true;
    gRepaintClip = e.R;
    PaintTree(e.Wnd, e.R);
    painted.push_back(e.R);
  }
  return painted;
}

void DrawBevel(HDC DC, const TRect& R, TColor TopLeft, TColor BottomRight) {
  if (R.IsEmpty()) return;
  HPEN light = CreatePen(PS_SOLID, 1, TopLeft);
  HPEN dark = CreatePen(PS_SOLID, 1, BottomRight);
  HGDIOBJ old = SelectObject(DC, light);
  MoveToEx(DC, R.Left, R.Bottom - 1);
  LineTo(DC, R.Left, R.Top);
  LineTo(DC, R.Right, R.Top);
  SelectObject(DC, dark);
  MoveToEx(DC, R.Right - 1, R.Top + 1);
  LineTo(DC, R.Right - 1, R.Bottom - 1);
  LineTo(DC, R.Left - 1, R.Bottom - 1);
  SelectObject(DC, old);
  DeleteObject(light);
  DeleteObject(dark);
}

void DrawBevel(TCanvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  if (R.IsEmpty()) return;
  TPen saved;
  saved.Assign(Canvas.Pen());
  Canvas.Pen()->SetWidth(1);
  Canvas.Pen()->SetStyle(psSolid);
  Canvas.Pen()->SetColor(TopLeft);
  Canvas.MoveTo(R.Left, R.Bottom - 1);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Top);
  Canvas.Pen()->SetColor(BottomRight);
  Canvas.MoveTo(R.Right - 1, R.Top + 1);
  Canvas.LineTo(R.Right - 1, R.Bottom - 1);
  Canvas.LineTo(R.Left - 1, R.Bottom - 1);
  Canvas.Pen()->Assign(&saved);
}

void FillEllipse(TCanvas& Canvas, const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  TBrush saved;
  saved.Assign(Canvas.Brush());
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(Color);
  const double cx = (R.Left + R.Right) / 2.0, cy = (R.Top + R.Bottom) / 2.0;
  const double rx = R.Width() / 2.0, ry = R.Height() / 2.0;
  for (int y = R.Top; y < R.Bottom; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy >= 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    const int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
    if (x1 > x0) Canvas.FillRect(TRect{x0, y, x1, y + 1});
  }
  Canvas.Brush()->Assign(&saved);
}

void DropInvalidNotes() { ++gGeneration; }

void ValidateWindow(TWinControl* Top) {
  Pending().erase(Top);
  ++gGeneration;
}

void InvalidControlDestroyed(const TControl* C) {
  ++gGeneration;
  auto& m = Pending();
  m.erase(C);
  for (auto& [top, pending] : m) {
    auto& list = pending.Items;
    list.erase(std::remove_if(list.begin(), list.end(), [C](const TInvalid& e) { return e.Wnd == C; }), list.end());
  }
}

} // namespace vcl
