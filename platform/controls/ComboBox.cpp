// TComboBoxStrings (sorting, the selection and the measured heights that travel with their
// items), TComboListBox (rows of varying height, only those in view laid out and painted, the
// csSimple presses through the combo), TCustomComboBox/TComboBox (keys, letters, the wheel, the
// selection messages, the drop-down, painting) and TComboBox's published properties.
#include "platform/controls/ComboBox.h"

#include "platform/controls/Caret.h"
#include "platform/controls/EditShared.h"
#include "platform/controls/Input.h"
#include "platform/controls/StdCtrls.h"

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
  FHeights.insert(FHeights.begin() + Index, -1);
  if (FCombo->FItemIndex >= Index) ++FCombo->FItemIndex;
  Measure(Index);
}

void TComboBoxStrings::Measure(int Index) {
  if (!FCombo->MeasuresItems() || FCombo->IsLoading()) return;
  int h = FCombo->ItemHeight();
  FCombo->MeasureItem(Index, h);
  // A handler may have changed the list meanwhile; the height belongs to the item measured.
  if (Index < static_cast<int>(FHeights.size())) FHeights[static_cast<size_t>(Index)] = std::max(h, 0);
}

void TComboBoxStrings::Put(int Index, const String& S) {
  TStringList::Put(Index, S);
  FHeights[static_cast<size_t>(Index)] = -1;
  Measure(Index);
}

void TComboBoxStrings::Move(int CurIndex, int NewIndex) {
  const int h = (CurIndex >= 0 && CurIndex < Count()) ? FHeights[static_cast<size_t>(CurIndex)] : -1;
  TStringList::Move(CurIndex, NewIndex);
  if (CurIndex == NewIndex) return;
  FHeights.erase(FHeights.begin() + CurIndex);
  FHeights.insert(FHeights.begin() + NewIndex, h);
  int& selected = FCombo->FItemIndex;
  if (selected == CurIndex) selected = NewIndex;
  else if (CurIndex < selected && selected <= NewIndex) --selected;
  else if (NewIndex <= selected && selected < CurIndex) ++selected;
}

void TComboBoxStrings::Exchange(int Index1, int Index2) {
  TStringList::Exchange(Index1, Index2);
  std::swap(FHeights[static_cast<size_t>(Index1)], FHeights[static_cast<size_t>(Index2)]);
  int& selected = FCombo->FItemIndex;
  if (selected == Index1) selected = Index2;
  else if (selected == Index2) selected = Index1;
}

void TComboBoxStrings::Delete(int Index) {
  TStringList::Delete(Index);
  FHeights.erase(FHeights.begin() + Index);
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
  FHeights.clear();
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
  const std::vector<int> heights = FHeights;
  const int selected = FCombo->FItemIndex;
  int newSelected = -1;
  BeginUpdate();
  FSortOwed = false;
  for (int i = 0; i < n; ++i) {
    const int from = order[static_cast<size_t>(i)];
    TStringList::Put(i, texts[static_cast<size_t>(from)]);
    TStringList::PutObject(i, objects[static_cast<size_t>(from)]);
    FHeights[static_cast<size_t>(i)] = heights[static_cast<size_t>(from)];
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

int TComboBoxStrings::IndexOfText(const String& S) const {
  if (!FFoldedValid) {
    FFolded.clear();
    FFolded.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) FFolded.emplace(AnsiLowerCase(StringRef(i)), i);   // keeps the first
    FFoldedValid = true;
  }
  const auto it = FFolded.find(AnsiLowerCase(S));
  return it == FFolded.end() ? -1 : it->second;
}

void TComboBoxStrings::Changed() {
  FFoldedValid = false;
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
  const int count = FCombo->Items()->Count();
  const int height = ClientHeight();
  if (!FCombo->MeasuresItems()) {
    const int h = FCombo->ItemHeight();
    return h > 0 ? std::max(1, height / h) : 1;
  }
  // Only the rows from TopIndex down to the bottom edge are looked at.
  int rows = 0;
  for (int i = FTopIndex, y = 0; i < count; ++i) {
    y += FCombo->RowHeight(i);
    if (y > height) break;
    ++rows;
  }
  return std::max(1, rows);
}

int TComboListBox::TopShowingLast(int Last) const {
  if (!FCombo->MeasuresItems()) return Last - VisibleRows() + 1;
  const int height = ClientHeight();
  int top = Last, y = FCombo->RowHeight(Last);
  while (top > 0 && y + FCombo->RowHeight(top - 1) <= height) y += FCombo->RowHeight(--top);
  return top;
}

void TComboListBox::SetTopIndex(int Value) {
  const int count = FCombo->Items()->Count();
  if (count > 0) Value = std::min(Value, TopShowingLast(count - 1));
  Value = std::max(Value, 0);
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

void TComboListBox::SetItemIndex(int Value) {
  const int count = FCombo->Items()->Count();
  if (count == 0 || Value < 0) Value = -1;
  else Value = std::min(Value, count - 1);
  if (Value != FItemIndex) {
    FItemIndex = Value;
    Invalidate();
  }
  if (FItemIndex < 0) return;
  if (FItemIndex < FTopIndex) SetTopIndex(FItemIndex);
  else if (FItemIndex >= FTopIndex + VisibleRows()) SetTopIndex(TopShowingLast(FItemIndex));
}

int TComboListBox::RowAt(int Y) const {
  if (Y < 0) return -1;
  const int count = FCombo->Items()->Count();
  if (!FCombo->MeasuresItems()) {
    const int h = FCombo->ItemHeight();
    if (h <= 0) return -1;
    const int row = FTopIndex + Y / h;
    return row < count ? row : -1;
  }
  for (int i = FTopIndex, top = 0; i < count; ++i) {
    top += FCombo->RowHeight(i);
    if (Y < top) return i;
  }
  return -1;
}

void TComboListBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  c.Brush()->SetColor(Color());
  c.FillRect(client);
  const int count = FCombo->Items()->Count();
  // Only the rows in view are touched, however long the list.
  for (int i = FTopIndex, top = 0; i < count && top < client.Bottom; ++i) {
    const int h = FCombo->RowHeight(i);
    const TRect r{0, top, client.Right, top + h};
    top += h;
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
    if (!IsAlive(this)) return;
  }
}

void TComboListBox::WndProc(TMessage& M) {
  if (M.Msg == WM_LBUTTONDOWN && FCombo->Style() == csSimple) {
    const bool was = FCombo->FListMessage;
    FCombo->FListMessage = true;
    TCustomComboBox* combo = FCombo;
    combo->ComboWndProc(M);
    if (IsAlive(combo)) combo->FListMessage = was;
    return;
  }
  TCustomControl::WndProc(M);
}

void TComboListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FCombo->Style() == csSimple) return;   // a shown list follows the selection, not the mouse
  const int row = RowAt(Y);
  if (row >= 0) SetItemIndex(row);
}

void TComboListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !IsAlive(this)) return;
  const int row = RowAt(Y);
  if (row < 0) return;
  if (FCombo->Style() == csSimple) {
    if (row != FCombo->ItemIndex()) FCombo->UserSelect(row);
    return;
  }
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
  if (FList && FStyle == csSimple) {
    FList->SetItemIndex(FItemIndex);
    FList->SetTopIndex(FList->TopIndex());   // a shorter list scrolls back
  }
  Invalidate();
  if (FList) FList->Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  if (FStyle != csSimple && DroppedDown()) FHost->CloseUp(false);
  FStyle = Value;
  if (!HasEditPart()) SetShownText(FItemIndex >= 0 ? FItems->Get(FItemIndex) : String());
  if (MeasuresItems())
    for (int i = 0; i < FItems->Count(); ++i)
      if (FItems->MeasuredHeight(i) < 0) FItems->Measure(i);
  // A shown list can be as high as the control is made; the others keep the edit's height.
  if (FStyle == csSimple) FControlStyle.Exclude(csFixedHeight);
  else FControlStyle.Include(csFixedHeight);
  LayoutList();
  Invalidate();
}

void TCustomComboBox::Loaded() {
  TCustomControl::Loaded();
  // Items streamed in before the handlers were bound are measured now, once.
  if (MeasuresItems())
    for (int i = 0; i < FItems->Count(); ++i)
      if (FItems->MeasuredHeight(i) < 0) FItems->Measure(i);
  LayoutList();
}

void TCustomComboBox::Resize() {
  TCustomControl::Resize();
  LayoutList();
}

int TCustomComboBox::EditPartHeight() const { return FontMetrics().TextHeight(*Font()) + 6; }

void TCustomComboBox::LayoutList() {
  if (!FList) return;
  if (FStyle != csSimple) {
    if (FList->Parent() == this) {
      FList->SetParent(nullptr);
      FList->SetTopIndex(0);
    }
    return;
  }
  const int top = std::min(EditPartHeight(), ClientHeight());
  FList->SetBounds(0, top, ClientWidth(), std::max(0, ClientHeight() - top));
  if (FList->Parent() != this) FList->SetParent(this);
  FList->SetVisible(true);
  FList->SetItemIndex(FItemIndex);
}

void TCustomComboBox::FollowSelection() {
  if (FStyle == csSimple || (DroppedDown() && FItemIndex >= 0)) FList->SetItemIndex(FItemIndex);
}

int TCustomComboBox::RowHeight(int Index) const {
  if (!MeasuresItems()) return FItemHeight;
  const int h = FItems->MeasuredHeight(Index);
  return h >= 0 ? h : FItemHeight;
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (FOnMeasureItem) FOnMeasureItem(this, Index, Height);
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Value) + ")");
  FItemIndex = Value;
  SetShownText(Value >= 0 ? FItems->Get(Value) : String());
  if (FStyle == csSimple) FList->SetItemIndex(FItemIndex);
}

void TCustomComboBox::SetItemHeight(int Value) {
  if (Value < 1 || Value == FItemHeight) return;
  FItemHeight = Value;
  // Measured heights start from ItemHeight: a new one measures the items again.
  if (MeasuresItems())
    for (int i = 0; i < FItems->Count(); ++i) FItems->Measure(i);
  FList->Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool Value) { Perform(CB_SHOWDROPDOWN, Value ? 1 : 0); }

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (!FEngine.SetCharCase(Value)) return;
  // A converted text is no longer the text as assigned.
  FTextAsAssigned = FTextAsAssigned && FEngine.Text() == SanitizeUtf8(FAssignedText);
  Invalidate();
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
  // The bytes stay as given while the engine shows them unchanged (CharCase may convert them).
  FAssignedText = Value;
  FTextAsAssigned = FEngine.Text() == SanitizeUtf8(Value);
  Invalidate();
}

int TCustomComboBox::MatchText(const String& Value) const { return FItems->IndexOfText(Value); }

int TCustomComboBox::IndexOfPrefix(const String& Prefix) const {
  const int count = FItems->Count();
  // Valid UTF-8 without U+FFFD matches byte for byte exactly where it matches character for
  // character; otherwise the items are decoded.
  if (IsValidUtf8(Prefix) && PosChar(ReplacementChar, Prefix) == 0) {
    for (int i = 0; i < count; ++i) {
      const String& item = FItems->StringRef(i);
      if (item.size() >= Prefix.size() && item.compare(0, Prefix.size(), Prefix) == 0) return i;
    }
    return -1;
  }
  const std::u32string want = ToUtf32(Prefix);
  for (int i = 0; i < count; ++i) {
    const std::u32string item = ToUtf32(FItems->StringRef(i));
    if (item.size() >= want.size() && item.compare(0, want.size(), want) == 0) return i;
  }
  return -1;
}

void TCustomComboBox::Edited(bool TextChanged) {
  Invalidate();
  if (!TextChanged) return;
  FTextAsAssigned = false;
  FItemIndex = MatchText(FEngine.Text());
  if (FItemIndex >= 0) FollowSelection();
  Change();
}

void TCustomComboBox::UserSelect(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  FIndexBeforeSelection = FItemIndex;
  FItemIndex = Index;
  Perform(WM_COMMAND, static_cast<intptr_t>(CBN_SELCHANGE) << 16, 0);
  // A shown list shows the selection that stayed (a WndProc may have put the old one back).
  if (IsAlive(this) && FStyle == csSimple) FList->SetItemIndex(FItemIndex);
}

void TCustomComboBox::UserDropDown() {
  if (DroppedDown() || FStyle == csSimple) return;
  Perform(CB_SHOWDROPDOWN, 1);
}

void TCustomComboBox::ShowList() {
  const int count = FItems->Count();
  const int rows = std::clamp(count, 1, FDropDownCount);
  // The first rows decide the height; no other item is looked at.
  int height = 0;
  for (int i = 0; i < rows; ++i) height += i < count ? RowHeight(i) : FItemHeight;
  FList->SetTopIndex(0);
  FList->SetBounds(0, 0, std::max(Width(), 20), height + 2);
  FList->SetItemIndex(FItemIndex);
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
  if (FStyle == csSimple && (Key == VK_F4 || alt)) return;   // nothing drops down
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

namespace {

// The case folding of one character, as the case-insensitive comparisons fold it.
Char FoldChar(Char C) {
  if (C < 128) return (C >= 'A' && C <= 'Z') ? C + ('a' - 'A') : C;
  return LowCase(C);
}

} // namespace

int TCustomComboBox::NextWithLetter(int From, Char Key) const {
  const int count = FItems->Count();
  const Char want = FoldChar(Key);
  // Only each item's first character is decoded.
  for (int step = 1; step <= count; ++step) {
    const int i = ((From < 0 ? -1 : From) + step) % count;
    const String& item = FItems->StringRef(i);
    if (item.empty()) continue;
    size_t pos = 0;
    if (FoldChar(DecodeUtf8(item, pos)) == want) return i;
  }
  return -1;
}

void TCustomComboBox::CharAction(Char Key) {
  if (!HasEditPart()) {
    if (Key < 32 || Key == 127 || FItems->Count() == 0) return;
    // The next item after the current one that starts with the letter, wrapping round.
    const int i = NextWithLetter(DroppedDown() ? FList->ItemIndex() : FItemIndex, Key);
    if (i < 0) return;
    if (DroppedDown()) FList->SetItemIndex(i);
    else if (i != FItemIndex) UserSelect(i);
    return;
  }
  SingleLineCharAction(*this, FEngine, Key, [this](bool TextChanged) { Edited(TextChanged); });
}

void TCustomComboBox::WheelAction(int Delta) {
  const int count = FItems->Count();
  if (count == 0 || Delta == 0) return;
  // A notch is 120; a smaller turn still moves one step. Positive turns away from the user (up).
  const int notches = Delta / 120 != 0 ? Delta / 120 : (Delta > 0 ? 1 : -1);
  if (DroppedDown()) {
    FList->SetTopIndex(FList->TopIndex() - 3 * notches);
    return;
  }
  const int target = std::clamp(FItemIndex - notches, 0, count - 1);
  if (target != FItemIndex) UserSelect(target);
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
    case WM_LBUTTONDOWN:
      // A press on the shown list: the focus comes to the combo, then the list selects its row.
      if (!FListMessage) return;
      if (CanFocus() && !Focused()) {
        SetFocus();
        if (!IsAlive(this)) return;
      }
      FList->ListWndProc(M);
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
      if (FStyle == csSimple) FList->SetItemIndex(FItemIndex);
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
    case WM_MOUSEWHEEL:
      M.Result = 1;
      if (Enabled()) WheelAction(static_cast<int16_t>((M.WParam >> 16) & 0xFFFF));
      return;
    case CB_SHOWDROPDOWN:
      M.Result = 1;
      if (FStyle == csSimple) return;   // the list is always shown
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
  const bool onButton = FStyle != csSimple && X >= ClientWidth() - ButtonWidth();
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
  Canvas.TextOut(Rect.Left + 2, Rect.Top + 1, SanitizeUtf8(FItems->Get(Index)));
}

void TCustomComboBox::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  const bool simple = FStyle == csSimple;
  const int bw = simple ? 0 : ButtonWidth();
  const TRect textArea{client.Left, client.Top, client.Right - bw,
                       simple ? std::min(client.Bottom, client.Top + EditPartHeight()) : client.Bottom};
  c.Font()->Assign(Font());
  if (!Enabled()) c.Font()->SetColor(clGrayText);
  c.Brush()->SetColor(Color());
  c.FillRect(textArea);
  const String shown = FEngine.Text();   // decoded: U+FFFD where the bytes are not UTF-8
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
  if (simple) return;   // the list below is a child and paints itself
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

// ---- TComboBox -------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TComboBox, TCustomComboBox)
void TComboBox::DeclareProperties(TPropertyTable<TComboBox>& P) {
  // Style comes first (it decides how Text is taken), the measuring handler before Items (each
  // item is measured as it arrives), Items before ItemIndex, and ItemIndex before Text.
  P.Add("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  PublishDrag(P, true);
  P.Add("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
  PublishEnabled(P);
  PublishFont(P);
  PublishIme(P);
  P.Add("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight);
  P.Add("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
  PublishTabs(P, true);
  PublishVisible(P);
  P.Add("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange);
  PublishMouseEvents(P, true);
  P.Add("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::SetOnCloseUp);
  PublishDragEvents(P, true);
  P.Add("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::SetOnDrawItem);
  P.Add("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::SetOnDropDown);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  P.Add("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::SetOnMeasureItem);
  PublishStartEvents(P, true);
  P.Add("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
  P.Add("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
  P.Add("Text", &TControl::Text, &TControl::SetText);
}

} // namespace vcl
