// TComboBoxStrings, TComboListBox, TCustomComboBox/TComboBox.
#include "platform/controls/ComboBox.h"

#include "platform/controls/Caret.h"
#include "platform/controls/EditShared.h"
#include "platform/controls/Input.h"

#include "platform/rtl/Services.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <numeric>

namespace vcl {

// ---- TComboBoxStrings ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TComboBoxStrings, TStringList)
VCL_NO_PROPERTIES(TComboBoxStrings)

int TComboBoxStrings::AddObject(const String& S, TObject* Obj) {
  int index = Count();
  if (FKeepSorted && UpdateCount() == 0) {
    // After the last equal line, so equal items keep their order of arrival.
    int lo = 0, hi = Count();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (AnsiCompareText(Get(mid), S) <= 0) lo = mid + 1;
      else hi = mid;
    }
    index = lo;
  } else if (FKeepSorted) {
    FSortOwed = true;
  }
  InsertObject(index, S, Obj);
  return index;
}

void TComboBoxStrings::InsertObject(int Index, const String& S, TObject* Obj) {
  TStringList::InsertObject(Index, S, Obj);
  if (FCombo->FItemIndex >= Index) ++FCombo->FItemIndex;
}

void TComboBoxStrings::Delete(int Index) {
  TStringList::Delete(Index);
  int& selected = FCombo->FItemIndex;
  if (selected == Index) {
    selected = -1;
    if (!FCombo->HasEditPart()) FCombo->SetShownText(String());
  } else if (selected > Index) {
    --selected;
  }
}

void TComboBoxStrings::Clear() {
  TStringList::Clear();
  if (FCombo->FItemIndex < 0) return;
  FCombo->FItemIndex = -1;
  if (!FCombo->HasEditPart()) FCombo->SetShownText(String());
}

void TComboBoxStrings::SortStable() {
  // The selected item stays selected: its object and text travel with it.
  const int n = Count();
  if (n < 2) return;
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::vector<String> texts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) texts[static_cast<size_t>(i)] = Get(i);
  std::stable_sort(order.begin(), order.end(), [&](int A, int B) {
    return AnsiCompareText(texts[static_cast<size_t>(A)], texts[static_cast<size_t>(B)]) < 0;
  });
  std::vector<TObject*> objects(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) objects[static_cast<size_t>(i)] = GetObject(i);
  const int selected = FCombo->FItemIndex;
  int newSelected = -1;
  BeginUpdate();
  FSortOwed = false;
  for (int i = 0; i < n; ++i) {
    const int from = order[static_cast<size_t>(i)];
    TStringList::Put(i, texts[static_cast<size_t>(from)]);
    TStringList::PutObject(i, objects[static_cast<size_t>(from)]);
    if (from == selected) newSelected = i;
  }
  FCombo->FItemIndex = newSelected;
  EndUpdate();
}

void TComboBoxStrings::SetKeepSorted(bool V) {
  if (V == FKeepSorted) return;
  FKeepSorted = V;
  if (V) SortStable();
}

void TComboBoxStrings::SetUpdateState(bool Updating) {
  if (!Updating && FSortOwed) {
    FSortOwed = false;
    SortStable();
  }
  TStringList::SetUpdateState(Updating);
  if (!Updating) FCombo->ItemsChanged();
}

void TComboBoxStrings::Changed() {
  TStringList::Changed();
  if (UpdateCount() == 0) FCombo->ItemsChanged();
}

// ---- TComboListBox ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TComboListBox, TCustomControl)
VCL_NO_PROPERTIES(TComboListBox)

TComboListBox::TComboListBox(TComponent* AOwner, TCustomComboBox* Combo) : TCustomControl(AOwner), FCombo(Combo) {
  FColor = clWindow;
  SetParentColor(false);
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque};
}

int TComboListBox::VisibleRows() const {
  const int h = FCombo->ItemHeight();
  return h > 0 ? std::max(1, ClientHeight() / h) : 1;
}

void TComboListBox::SetTopIndex(int Value) {
  const int count = FCombo->Items()->Count();
  Value = std::min(Value, count - VisibleRows());
  Value = std::max(Value, 0);
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TComboListBox::SetItemIndex(int Value) {
  const int count = FCombo->Items()->Count();
  if (count == 0) Value = -1;
  else Value = std::clamp(Value, 0, count - 1);
  if (Value != FItemIndex) {
    FItemIndex = Value;
    Invalidate();
  }
  if (FItemIndex < 0) return;
  if (FItemIndex < FTopIndex) SetTopIndex(FItemIndex);
  else if (FItemIndex >= FTopIndex + VisibleRows()) SetTopIndex(FItemIndex - VisibleRows() + 1);
}

int TComboListBox::RowAt(int Y) const {
  const int h = FCombo->ItemHeight();
  if (Y < 0 || h <= 0) return -1;
  const int row = FTopIndex + Y / h;
  return row < FCombo->Items()->Count() ? row : -1;
}

void TComboListBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(client);
  const int h = FCombo->ItemHeight();
  const int count = FCombo->Items()->Count();
  // Only the rows in view are touched, however long the list.
  const int last = std::min(count, FTopIndex + VisibleRows() + 1);
  for (int i = FTopIndex; i < last; ++i) {
    const int top = (i - FTopIndex) * h;
    const TRect r{0, top, client.Right, top + h};
    TOwnerDrawState state;
    c.Font()->Assign(FCombo->Font());
    if (i == FItemIndex) {
      state.Include(odSelected);
      state.Include(odFocused);
      c.Brush()->SetColor(clHighlight);
      c.Font()->SetColor(clHighlightText);
    } else {
      c.Brush()->SetColor(Color());
    }
    FCombo->DrawItem(c, i, r, state);
  }
}

void TComboListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int row = RowAt(Y);
  if (row >= 0) SetItemIndex(row);
}

void TComboListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const int row = RowAt(Y);
  if (row < 0) return;
  SetItemIndex(row);
  if (TDropDownHost* h = DropDownShowing(this)) h->CloseUp(true);
}

// ---- TCustomComboBox -------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomComboBox, TCustomControl)
VCL_NO_PROPERTIES(TCustomComboBox)

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(new TComboBoxStrings(this)) {
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  // No csClickEvents: Click runs for a selection, not for a press on the control.
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight, csOpaque};
  FItemHeight = FontMetrics().TextHeight(*Font()) + 3;
  SetBounds(0, 0, 145, FontMetrics().TextHeight(*Font()) + 10);
  FHost = new TDropDownHost(this);
  FHost->OnCloseUp = [this](TDropDownHost*, bool Accepted) { ListClosed(Accepted); };
  FList = new TComboListBox(this, this);
}

TCustomComboBox::~TCustomComboBox() {
  // The host and the list are owned components; close first so no list outlives its combo's data.
  if (FHost) {
    FHost->OnCloseUp = nullptr;
    FHost->CloseUp(false);
  }
  TComboBoxStrings* items = FItems;
  FItems = nullptr;
  delete items;
}

void TCustomComboBox::ItemsChanged() {
  if (!FItems) return;
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  if (FList && FList->ItemIndex() >= FItems->Count()) FList->SetItemIndex(FItems->Count() - 1);
  Invalidate();
  if (FList) FList->Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (!HasEditPart()) SetShownText(FItemIndex >= 0 ? FItems->Get(FItemIndex) : String());
  Invalidate();
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Value) + ")");
  FItemIndex = Value;
  SetShownText(Value >= 0 ? FItems->Get(Value) : String());
}

void TCustomComboBox::SetItemHeight(int Value) {
  if (Value < 1 || Value == FItemHeight) return;
  FItemHeight = Value;
  FList->Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool Value) { Perform(CB_SHOWDROPDOWN, Value ? 1 : 0); }

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (FEngine.SetCharCase(Value)) Invalidate();
}

void TCustomComboBox::SetSelStart(int Value) {
  FEngine.SetSelStart(Value);
  Invalidate();
}

void TCustomComboBox::SetSelLength(int Value) {
  FEngine.SetSelLength(Value);
  Invalidate();
}

void TCustomComboBox::SelectAll() {
  FEngine.SelectAll();
  Invalidate();
}

int TCustomComboBox::ButtonWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }

TRect TCustomComboBox::FrameWidths() const {
  const int w = Ctl3D() ? 2 : 1;
  return TRect{w, w, w, w};
}

void TCustomComboBox::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  P.Style |= WS_VSCROLL;
}

void TCustomComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomComboBox::DropDown() {
  if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::SetShownText(const String& Value) {
  FEngine.SetText(Value);
  FEngine.SelectAll();
  Invalidate();
}

int TCustomComboBox::MatchText(const String& Value) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (AnsiCompareText(FItems->Get(i), Value) == 0) return i;
  return -1;
}

void TCustomComboBox::Edited(bool TextChanged) {
  Invalidate();
  if (!TextChanged) return;
  FItemIndex = MatchText(FEngine.Text());
  if (DroppedDown() && FItemIndex >= 0) FList->SetItemIndex(FItemIndex);
  Change();
}

void TCustomComboBox::UserSelect(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  FIndexBeforeSelection = FItemIndex;
  FItemIndex = Index;
  Perform(WM_COMMAND, static_cast<intptr_t>(CBN_SELCHANGE) << 16, 0);
}

void TCustomComboBox::UserDropDown() {
  if (DroppedDown()) return;
  Perform(CB_SHOWDROPDOWN, 1);
}

void TCustomComboBox::ShowList() {
  const int count = FItems->Count();
  const int rows = std::clamp(count, 1, FDropDownCount);
  FList->SetBounds(0, 0, std::max(Width(), 20), rows * FItemHeight + 2);
  FList->SetItemIndex(FItemIndex);
  if (FItemIndex < 0) FList->SetTopIndex(0);
  FHost->DropDown(FList, ClientToScreen(TPoint{-FrameWidths().Left, Height() - FrameWidths().Top}));
  Invalidate();
}

void TCustomComboBox::ListClosed(bool Accepted) {
  Invalidate();
  if (Accepted) {
    const int chosen = FList->ItemIndex();
    if (chosen >= 0 && chosen != FItemIndex) {
      UserSelect(chosen);
      if (!IsAlive(this)) return;
    }
  }
  CloseUp();
}

void TCustomComboBox::KeyAction(Word Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  if ((Key == VK_DOWN && alt) || (Key == VK_F4 && !alt)) {
    if (DroppedDown()) FHost->CloseUp(true);
    else UserDropDown();
    return;
  }
  if (Key == VK_UP && alt) {
    if (DroppedDown()) FHost->CloseUp(true);
    return;
  }
  if (alt) return;
  const int count = FItems->Count();
  const bool dropped = DroppedDown();
  const int page = dropped ? FList->VisibleRows() : FDropDownCount;
  const int current = dropped ? FList->ItemIndex() : FItemIndex;
  int target = -2;   // -2: not a list key here
  switch (Key) {
    case VK_UP: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = current + 1; break;
    case VK_PRIOR: target = current < 0 ? 0 : current - (page - 1); break;
    case VK_NEXT: target = current + (page - 1); break;
    case VK_HOME:
      if (dropped || !HasEditPart()) target = 0;
      break;
    case VK_END:
      if (dropped || !HasEditPart()) target = count - 1;
      break;
    default: break;
  }
  if (target != -2) {
    if (count == 0) return;
    target = std::clamp(target, 0, count - 1);
    if (dropped) FList->SetItemIndex(target);
    else if (target != FItemIndex) UserSelect(target);
    return;
  }
  if (!HasEditPart()) return;
  SingleLineKeyAction(*this, FEngine, Key, Shift, [this](bool TextChanged) { Edited(TextChanged); });
}

void TCustomComboBox::CharAction(Char Key) {
  if (!HasEditPart()) {
    if (Key < 32 || Key == 127 || FItems->Count() == 0) return;
    // The next item after the current one that starts with the letter, wrapping round.
    const String letter = FromUtf32(std::u32string(1, Key));
    const int count = FItems->Count();
    const int from = DroppedDown() ? FList->ItemIndex() : FItemIndex;
    for (int step = 1; step <= count; ++step) {
      const int i = ((from < 0 ? -1 : from) + step) % count;
      const std::u32string item = ToUtf32(FItems->Get(i));
      if (!item.empty() && AnsiCompareText(FromUtf32(item.substr(0, 1)), letter) == 0) {
        if (DroppedDown()) FList->SetItemIndex(i);
        else if (i != FItemIndex) UserSelect(i);
        return;
      }
    }
    return;
  }
  SingleLineCharAction(*this, FEngine, Key, [this](bool TextChanged) { Edited(TextChanged); });
}

void TCustomComboBox::ComboWndProc(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN: KeyAction(static_cast<Word>(M.WParam), ParamToShift(M.LParam)); return;
    case WM_CHAR: CharAction(static_cast<Char>(M.WParam)); return;
    case WM_CUT:
      if (!HasEditPart() || FEngine.SelLength() == 0) return;
      Clipboard().SetText(FEngine.SelText());
      Edited(FEngine.CutSelection());
      return;
    case WM_COPY:
      if (FEngine.SelLength() > 0) Clipboard().SetText(FEngine.SelText());
      return;
    case WM_PASTE:
      if (HasEditPart() && Clipboard().HasText()) Edited(FEngine.Paste(Clipboard().GetText()));
      return;
    case WM_UNDO:
      if (HasEditPart()) Edited(FEngine.Undo());
      return;
    case WM_CLEAR:
      if (HasEditPart()) Edited(FEngine.CutSelection());
      return;
    default: break;
  }
}

void TCustomComboBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_UNDO:
    case WM_CLEAR:
      ComboWndProc(M);
      return;
    case WM_SETTEXT: {
      M.Result = 1;
      const String value = M.LParam ? *reinterpret_cast<const String*>(M.LParam) : String();
      const int match = MatchText(value);
      if (HasEditPart()) {
        FItemIndex = match;
        SetShownText(value);
      } else {
        // A fixed list shows only its items: a text that is none of them selects nothing.
        FItemIndex = match;
        SetShownText(match >= 0 ? FItems->Get(match) : String());
      }
      return;
    }
    case WM_COMMAND:
      if (static_cast<unsigned>((M.WParam >> 16) & 0xFFFF) == CBN_SELCHANGE) {
        if (FItemIndex >= 0 && FItemIndex < FItems->Count()) SetShownText(FItems->Get(FItemIndex));
        Click();
        if (!IsAlive(this)) return;
        Change();
      }
      return;
    case CB_SHOWDROPDOWN:
      M.Result = 1;
      if (M.WParam == 0) {
        FHost->CloseUp(false);
        return;
      }
      if (!Enabled() || DroppedDown()) return;
      DropDown();
      if (!IsAlive(this) || !Enabled() || DroppedDown()) return;
      ShowList();
      return;
    case CB_GETDROPPEDSTATE: M.Result = DroppedDown() ? 1 : 0; return;
    case WM_GETDLGCODE: M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS; return;
    default: break;
  }
  TCustomControl::DefaultHandler(M);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !IsAlive(this)) return;
  const bool onButton = X >= ClientWidth() - ButtonWidth();
  if (onButton || !HasEditPart()) {
    UserDropDown();
    return;
  }
  // In the edit part the caret goes to the character boundary nearest the press.
  const String shown = FEngine.Text();
  int best = 0, bestDist = 1 << 30;
  for (int i = 0; i <= FEngine.Length(); ++i) {
    const int d = std::abs(2 + FontMetrics().TextWidth(*Font(), Copy(shown, 1, i)) - X);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  FEngine.SetSelStart(best);
  Invalidate();
}

void TCustomComboBox::DrawItem(TCanvas& Canvas, int Index, const TRect& Rect, TOwnerDrawState State) {
  if ((FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) && FOnDrawItem) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  Canvas.FillRect(Rect);
  Canvas.TextOut(Rect.Left + 2, Rect.Top + 1, FItems->Get(Index));
}

void TCustomComboBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  const int bw = ButtonWidth();
  const TRect textArea{client.Left, client.Top, client.Right - bw, client.Bottom};
  c.Font()->Assign(Font());
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  c.Brush()->SetColor(Color());
  c.FillRect(textArea);
  const String shown = FEngine.Text();
  const int x = 2, y = 1;
  if (!HasEditPart() && Focused() && !DroppedDown()) {
    // A fixed list shows its focus as the highlighted item.
    c.Brush()->SetColor(clHighlight);
    c.Font()->SetColor(clHighlightText);
    c.FillRect(TRect{textArea.Left + 1, textArea.Top + 1, textArea.Right - 1, textArea.Bottom - 1});
    c.TextRect(textArea, x, y, shown);
  } else {
    c.TextRect(textArea, x, y, shown);
    const int ss = FEngine.SelStart(), sl = FEngine.SelLength();
    if (HasEditPart() && Focused() && sl > 0) {
      const int sx = x + c.TextWidth(Copy(shown, 1, ss));
      const String sel = Copy(shown, ss + 1, sl);
      c.Brush()->SetColor(clHighlight);
      c.Font()->SetColor(clHighlightText);
      c.TextRect(TRect{sx, y, std::min(sx + c.TextWidth(sel), textArea.Right), y + c.TextHeight(sel)}, sx, y, sel);
    }
    if (HasEditPart() && Focused() && CaretShown()) {
      const int cx = x + c.TextWidth(Copy(shown, 1, FEngine.CaretPos()));
      c.Pen()->SetColor(Font()->Color());
      c.MoveTo(cx, y);
      c.LineTo(cx, y + c.TextHeight(shown));
    }
  }
  // The button: a raised face with a small arrow pointing down.
  const TRect button{client.Right - bw, client.Top, client.Right, client.Bottom};
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(button);
  DrawBevel(c, button, clBtnHighlight, clBtnShadow);
  c.Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
  const int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2 - 1;
  for (int i = 0; i < 4; ++i) {
    c.MoveTo(cx - 3 + i, cy + i);
    c.LineTo(cx + 4 - i, cy + i);
  }
}

VCL_IMPLEMENT_CLASS(TComboBox, TCustomComboBox)
VCL_NO_PROPERTIES(TComboBox)

} // namespace vcl
