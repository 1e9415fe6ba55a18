// TCustomMemo/TMemo, the Lines view and the copy painting.
#include "platform/controls/Memo.h"

#include "platform/controls/EditShared.h"
#include "platform/rtl/Services.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int MarginX = 2;
constexpr int MarginY = 1;

int AlignedX(TAlignment A, int ClientWidth, int RowWidth) {
  switch (A) {
    case taRightJustify: return ClientWidth - MarginX - RowWidth;
    case taCenter: return (ClientWidth - RowWidth) / 2;
    default: return MarginX;
  }
}

} // namespace

// ---- Lines ---------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TMemoStrings, TStrings)
VCL_NO_PROPERTIES(TMemoStrings)

int TMemoStrings::Count() const {
  const TMemoEngine& e = FMemo->FEngine;
  const int n = e.LineCount();
  if (e.LineLength(n - 1) == 0) return n - 1;  // no line after a final break (nor in an empty text)
  return n;
}

String TMemoStrings::Get(int Index) const {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  return FMemo->FEngine.Line(Index);
}

void TMemoStrings::Put(int Index, const String& S) {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  TMemoEngine& e = FMemo->FEngine;
  e.SetSelection(e.LineStart(Index), e.LineStart(Index) + e.LineLength(Index));
  FMemo->SetSelText(S);
}

void TMemoStrings::Insert(int Index, const String& S) {
  const int count = Count();
  if (Index < 0 || Index > count) Error("List index out of bounds", Index);
  TMemoEngine& e = FMemo->FEngine;
  const String brk = e.DefaultBreak();
  String text = S + brk;
  int pos;
  if (Index == count) {
    pos = e.Length();
    if (pos > 0 && e.LineLength(e.LineCount() - 1) > 0) text = brk + text;
  } else {
    pos = e.LineStart(Index);
  }
  e.SetSelStart(pos);
  FMemo->SetSelText(text);
}

void TMemoStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  TMemoEngine& e = FMemo->FEngine;
  int from = e.LineStart(Index), to = e.Length();
  if (Index + 1 < e.LineCount()) to = e.LineStart(Index + 1);
  else if (Index > 0) from = e.LineStart(Index - 1) + e.LineLength(Index - 1);
  e.SetSelection(from, to);
  FMemo->SetSelText(String());
}

void TMemoStrings::Clear() { FMemo->Clear(); }
String TMemoStrings::Text() const { return FMemo->FEngine.Text(); }
void TMemoStrings::SetText(const String& Value) {
  // As the control's SetText, without copying the text to compare it.
  if (FMemo->FEngine.Equals(Value)) return;
  FMemo->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(&Value));
  FMemo->Perform(CM_TEXTCHANGED);
}

// ---- copy painting -------------------------------------------------------------------------------

void PaintMemoCopy(HDC DC, const TRect& Bounds, const TFont& Font, TColor Color, const String& Text,
                   TAlignment Alignment, bool WordWrap) {
  TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Font()->Assign(&Font);
  canvas.Brush()->SetColor(Color);
  canvas.FillRect(Bounds);
  TMemoEngine e;
  e.SetText(Text);
  const TFont* font = canvas.Font();
  e.SetLayout([font](std::string_view S) { return FontMetrics().TextWidth(*font, S); },
              WordWrap ? std::max(1, Bounds.Width() - 2 * MarginX) : 0);
  const int h = std::max(1, FontMetrics().TextHeight(Font));
  for (int row = 0; row < e.RowCount(); ++row) {
    const int y = Bounds.Top + MarginY + row * h;
    if (y >= Bounds.Bottom) break;
    int line, s, end;
    e.RowRange(row, line, s, end);
    const String shown = SanitizeUtf8(e.Range(s, end - s));
    const int x = Bounds.Left + AlignedX(Alignment, Bounds.Width(), canvas.TextWidth(shown));
    canvas.TextRect(TRect{Bounds.Left, y, Bounds.Right, std::min(Bounds.Bottom, y + h)}, x, y, shown);
  }
  canvas.SetHandle(nullptr);
}

// ---- TCustomMemo ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCustomMemo, TWinControl)
VCL_NO_PROPERTIES(TCustomMemo)

TCustomMemo::TCustomMemo(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FLines = new TMemoStrings(this);
  SetBounds(0, 0, 185, 89);
  Relayout();
}

TCustomMemo::~TCustomMemo() { delete FLines; }

void TCustomMemo::SetLinesView(TStrings* View) {
  delete FLines;
  FLines = View;
}

void TCustomMemo::SetLines(TStrings* Value) {
  if (Value && Value != FLines) FLines->Assign(Value);
}

void TCustomMemo::Changed(bool TextChanged) {
  Invalidate();
  if (TextChanged) {
    ScrollCaret();
    Change();
  }
}

void TCustomMemo::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomMemo::SetEditReadOnly(bool V) { SetEngineReadOnly(*this, FEngine, V); }

void TCustomMemo::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  RecreateWnd();
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle V) {
  if (V == FScrollBars) return;
  FScrollBars = V;
  RecreateWnd();
  Relayout();
}

void TCustomMemo::SetWordWrap(bool V) {
  if (V == FWordWrap) return;
  FWordWrap = V;
  FScrollX = 0;
  RecreateWnd();
  Relayout();
}

void TCustomMemo::SetBorderStyle(TBorderStyle V) {
  if (V == FBorderStyle) return;
  FBorderStyle = V == bsNone ? bsNone : bsSingle;
  RecreateWnd();
  Relayout();
}

void TCustomMemo::SetSelStart(int V) {
  FEngine.SetSelStart(V);
  Moved();
}

void TCustomMemo::SetSelLength(int V) {
  FEngine.SetSelLength(V);
  Moved();
}

void TCustomMemo::SetSelText(const String& V) {
  String copy = V;
  Perform(EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(&copy));
}

void TCustomMemo::SelectAll() {
  FEngine.SelectAll();
  Moved();
}

TPoint TCustomMemo::CaretPos() const {
  const int line = FEngine.LineFromChar(FEngine.CaretPos());
  return TPoint{FEngine.CaretPos() - FEngine.LineStart(line), line};
}

TRect TCustomMemo::FrameWidths() const { return EditFrameWidths(FBorderStyle, Ctl3D()); }

int TCustomMemo::VisibleRows() const {
  const int h = std::max(1, FontMetrics().TextHeight(*Font()));
  int height = ClientHeight() - 2 * MarginY;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) height -= GetSystemMetrics(SM_CYHSCROLL);
  return std::max(1, height / h);
}

void TCustomMemo::Relayout() {
  int width = 0;
  if (FWordWrap) {
    width = ClientWidth() - 2 * MarginX;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) width -= GetSystemMetrics(SM_CXVSCROLL);
    width = std::max(1, width);
  }
  FEngine.SetLayout([this](std::string_view S) { return FontMetrics().TextWidth(*Font(), S); }, width);
  ScrollCaret();
  Invalidate();
}

void TCustomMemo::ScrollCaret() {
  int x = 0;
  const int row = FEngine.RowOfChar(FEngine.CaretPos(), &x);
  const int visible = VisibleRows();
  if (row < FTopRow) FTopRow = row;
  else if (row >= FTopRow + visible) FTopRow = row - visible + 1;
  FTopRow = std::clamp(FTopRow, 0, std::max(0, FEngine.RowCount() - 1));
  if (FWordWrap || FAlignment != taLeftJustify) {
    FScrollX = 0;
    return;
  }
  int width = ClientWidth() - 2 * MarginX;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) width -= GetSystemMetrics(SM_CXVSCROLL);
  width = std::max(1, width);
  if (x < FScrollX) FScrollX = x;
  else if (x >= FScrollX + width) FScrollX = x - width + 1;
}

void TCustomMemo::Moved() {
  ScrollCaret();
  Invalidate();
  SelectionChanged();
}

void TCustomMemo::Loaded() {
  TWinControl::Loaded();
  Relayout();
}

void TCustomMemo::Resize() {
  TWinControl::Resize();
  Relayout();
}

void TCustomMemo::CMFontChanged(TMessage& M) {
  TWinControl::CMFontChanged(M);
  Relayout();
}

void TCustomMemo::CapacityError() { throw EInvalidOperation("Text exceeds memo capacity"); }

void TCustomMemo::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (!FWordWrap) P.Style |= ES_AUTOHSCROLL;
  if (FAlignment == taRightJustify) P.Style |= ES_RIGHT;
  if (FAlignment == taCenter) P.Style |= ES_CENTER;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) P.Style |= WS_VSCROLL;
  if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && !FWordWrap) P.Style |= WS_HSCROLL;
  if (FWantReturns) P.Style |= ES_WANTRETURN;
  AddEditStyles(P, FEngine, FHideSelection, FBorderStyle, Ctl3D());
}

void TCustomMemo::CreateWnd() {
  TWinControl::CreateWnd();
  FEngine.SetReadOnly((WindowStyle() & ES_READONLY) != 0);
}

void TCustomMemo::WMChar(TMessage& M) {
  // While a character is delivered, WM_GETDLGCODE knows which one it is asked about.
  const Char saved = FPendingChar;
  FPendingChar = static_cast<Char>(M.WParam);
  try {
    TWinControl::WMChar(M);
  } catch (...) {
    FPendingChar = saved;
    throw;
  }
  FPendingChar = saved;
}

void TCustomMemo::WMGetDlgCode(TMessage& M) {
  M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
  if (FWantTabs) M.Result |= DLGC_WANTTAB;
  // Enter stays in the memo with WantReturns; Esc always goes to the form's cancel button.
  if (FWantReturns && FPendingChar == 13) M.Result |= DLGC_WANTALLKEYS;
}

void TCustomMemo::KeyAction(Word Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT: FEngine.MoveLeft(shift, ctrl); Moved(); break;
    case VK_RIGHT: FEngine.MoveRight(shift, ctrl); Moved(); break;
    case VK_UP: FEngine.MoveUp(shift); Moved(); break;
    case VK_DOWN: FEngine.MoveDown(shift); Moved(); break;
    case VK_PRIOR:
    case VK_NEXT: {
      const int page = VisibleRows();
      const int delta = Key == VK_PRIOR ? -page : page;
      FTopRow = std::clamp(FTopRow + delta, 0, std::max(0, FEngine.RowCount() - page));
      FEngine.MoveRows(delta, shift);
      Moved();
      break;
    }
    case VK_HOME: FEngine.MoveHome(shift, ctrl); Moved(); break;
    case VK_END: FEngine.MoveEnd(shift, ctrl); Moved(); break;
    case VK_DELETE:
      // A read-only window refuses the clipboard keys itself (no WM_CUT or WM_PASTE is sent).
      if (shift && !ctrl) {
        if (!FEngine.ReadOnly()) Perform(WM_CUT);
      }
      else if (!shift) Changed(FEngine.DeleteForward(ctrl));
      break;
    case VK_RETURN:
      // Ctrl+Enter makes no character; it breaks the line also without WantReturns.
      if (ctrl && !shift) CharAction(10);
      break;
    case VK_INSERT:
      if (ctrl && !shift) Perform(WM_COPY);
      else if (shift && !ctrl && !FEngine.ReadOnly()) Perform(WM_PASTE);
      break;
    default: break;
  }
}

void TCustomMemo::CharAction(Char Key) {
  switch (Key) {
    case 8: Changed(FEngine.DeleteBack()); return;
    case 127: Changed(FEngine.DeleteBack(true)); return;
    case 3: Perform(WM_COPY); return;
    case 22:
      if (!FEngine.ReadOnly()) Perform(WM_PASTE);
      return;
    case 24:
      if (!FEngine.ReadOnly()) Perform(WM_CUT);
      return;
    case 26:
      if (!FEngine.ReadOnly()) Perform(WM_UNDO);
      return;
    case 13:
      if (!FWantReturns) return;
      break;
    case 10: break;
    case 9:
      if (!FWantTabs) return;
      break;
    default:
      if (Key < 32) return;
      break;
  }
  const bool changed = FEngine.Type(Key);
  if (!changed && FEngine.LastRefusedForLimit()) MessageBeep(0);
  Changed(changed);
}

int TCustomMemo::RowWidth(int Start, int End) {
  return FontMetrics().TextWidth(*Font(), SanitizeUtf8(FEngine.Range(Start, End - Start)));
}

int TCustomMemo::RowX(int Start, int End) {
  const TAlignment a = RowAlignment(Start);
  if (a == taLeftJustify) return MarginX - FScrollX;
  return AlignedX(a, ClientWidth(), RowWidth(Start, End));
}

int TCustomMemo::PositionAt(TPoint P) {
  const int h = std::max(1, FontMetrics().TextHeight(*Font()));
  const int row = std::clamp(FTopRow + (P.Y - MarginY) / h, 0, FEngine.RowCount() - 1);
  int line, s, e;
  FEngine.RowRange(row, line, s, e);
  return FEngine.CharAtRowX(row, P.X - RowX(s, e));
}

void TCustomMemo::PaintRow(TCanvas& Canvas, int Start, int End, int X, int Y) {
  Canvas.TextOut(X, Y, SanitizeUtf8(FEngine.Range(Start, End - Start)));
}

void TCustomMemo::PaintClient(HDC DC) {
  TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Font()->Assign(Font());
  if (!Enabled()) canvas.Font()->SetColor(clGrayText);
  canvas.Brush()->SetColor(Color());
  const TRect client = ClientRect();
  canvas.FillRect(client);
  const int h = std::max(1, FontMetrics().TextHeight(*Font()));
  const bool showSel = Focused() || !FHideSelection;
  const int ss = FEngine.SelStart(), se = ss + FEngine.SelLength();
  const int rows = FEngine.RowCount();
  for (int row = FTopRow, i = 0; row < rows && i < VisibleRows() + 1; ++row, ++i) {
    int line, s, e;
    FEngine.RowRange(row, line, s, e);
    const int y = MarginY + i * h;
    const int x = RowX(s, e);
    canvas.Brush()->SetColor(Color());
    PaintRow(canvas, s, e, x, y);
    if (showSel && se > s && ss < e) {
      const int a = std::max(ss, s), b = std::min(se, e);
      const int sx = x + RowWidth(s, a);
      const String sel = SanitizeUtf8(FEngine.Range(a, b - a));
      canvas.Brush()->SetColor(clHighlight);
      canvas.Font()->SetColor(clHighlightText);
      canvas.TextRect(TRect{sx, y, sx + canvas.TextWidth(sel), y + h}, sx, y, sel);
      canvas.Font()->Assign(Font());
    }
  }
  if (Focused()) {
    int cx = 0;
    const int row = FEngine.RowOfChar(FEngine.CaretPos(), &cx);
    if (row >= FTopRow && row < FTopRow + VisibleRows()) {
      int line, s, e;
      FEngine.RowRange(row, line, s, e);
      const int x = RowX(s, e) + RowWidth(s, FEngine.CaretPos());
      const int y = MarginY + (row - FTopRow) * h;
      canvas.Pen()->SetColor(Font()->Color());
      canvas.MoveTo(x, y);
      canvas.LineTo(x, y + h);
    }
  }
  canvas.SetHandle(nullptr);
}

void TCustomMemo::DefaultHandler(TMessage& M) {
  if (EditEngineMessage(*this, FEngine, M, [this](bool TextChanged) { Changed(TextChanged); })) return;
  switch (M.Msg) {
    case WM_KEYDOWN: KeyAction(static_cast<Word>(M.WParam), ParamToShift(M.LParam)); return;
    case WM_CHAR: CharAction(static_cast<Char>(M.WParam)); return;
    case WM_CUT:
      if (FEngine.ReadOnly() || FEngine.SelLength() == 0) return;
      Clipboard().SetText(FEngine.SelText());
      Changed(FEngine.CutSelection());
      return;
    case WM_COPY:
      if (FEngine.SelLength() > 0) Clipboard().SetText(FEngine.SelText());
      return;
    case WM_PASTE:
      if (Clipboard().HasText()) {
        const bool changed = FEngine.Paste(Clipboard().GetText());
        if (!changed && FEngine.LastRefusedForLimit()) MessageBeep(0);
        Changed(changed);
      }
      return;
    case WM_CLEAR:
      if (FEngine.ReadOnly()) return;
      Changed(FEngine.CutSelection());
      return;
    case WM_SETTEXT: {
      static const String empty;
      const String& v = M.LParam ? *reinterpret_cast<const String*>(M.LParam) : empty;
      // Characters never outnumber bytes: only a long text needs counting.
      if (v.size() > static_cast<size_t>(Capacity()) && vcl::Length(v) > static_cast<size_t>(Capacity())) CapacityError();
      M.Result = 1;
      const bool changed = AssignText(v);
      FTopRow = 0;
      FScrollX = 0;
      Changed(changed);
      return;
    }
    case EM_SETSEL:
      if (M.WParam < 0) FEngine.SetSelStart(FEngine.CaretPos());
      else FEngine.SetSelection(static_cast<int>(M.WParam), M.LParam < 0 ? FEngine.Length() : static_cast<int>(M.LParam));
      Moved();
      return;
    case WM_GETDLGCODE: WMGetDlgCode(M); return;
    case WM_LBUTTONDOWN: {
      const int pos = PositionAt(ParamToPoint(M.LParam));
      if (ParamToShift(M.WParam).Contains(ssShift)) FEngine.SetSelection(FEngine.AnchorPos(), pos);
      else FEngine.SetSelStart(pos);
      Moved();
      return;
    }
    case WM_LBUTTONDBLCLK:
      FEngine.SelectWordAt(PositionAt(ParamToPoint(M.LParam)));
      Moved();
      return;
    case WM_MOUSEWHEEL: {
      const int delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
      const int rows = -delta / 120 * 3;
      FTopRow = std::clamp(FTopRow + rows, 0, std::max(0, FEngine.RowCount() - VisibleRows()));
      Invalidate();
      M.Result = 1;
      return;
    }
    case WM_PAINT:
      if (M.WParam) {
        PaintClient(reinterpret_cast<HDC>(M.WParam));
        return;
      }
      break;
    default: break;
  }
  TWinControl::DefaultHandler(M);
}

VCL_IMPLEMENT_CLASS(TMemo, TCustomMemo)
void TMemo::DeclareProperties(TPropertyTable<TMemo>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomMemo::BorderStyle, &TCustomMemo::SetBorderStyle).Default(bsSingle);
  P.Add("CharCase", &TCustomMemo::CharCase, &TCustomMemo::SetCharCase).Default(ecNormal);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideSelection", &TCustomMemo::HideSelection, &TCustomMemo::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  P.Add("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength).Default(0);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("ReadOnly", &TCustomMemo::ReadOnly, &TCustomMemo::SetReadOnly).Default(false);
  P.Add("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
  PublishTabs(P, true);
  PublishVisible(P);
  P.Add("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  P.Add("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  P.Add("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
  P.Add("OnChange", &TCustomMemo::OnChange, &TCustomMemo::SetOnChange);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

} // namespace vcl
