// TCustomRichEdit/TRichEdit: runs kept in step with the engine, rich text in and out, painting by
// runs, and the rich edit's events.
#include "platform/controls/RichEdit.h"

#include "platform/rtl/Services.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TRichEditStrings, TMemoStrings)
VCL_NO_PROPERTIES(TRichEditStrings)

TRichEditStrings::TRichEditStrings(TCustomRichEdit* Edit) : TMemoStrings(Edit), FRich(Edit) {}

void TRichEditStrings::SetText(const String& Value) { FRich->LoadFromBytes(Value); }

VCL_IMPLEMENT_CLASS(TCustomRichEdit, TCustomMemo)
VCL_NO_PROPERTIES(TCustomRichEdit)

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TCustomMemo(AOwner) {
  SetLinesView(new TRichEditStrings(this));
  Engine().OnReplace = [this](int S, int R, int I) { Replaced(S, R, I); };
}

TCustomRichEdit::~TCustomRichEdit() {
  Engine().OnReplace = nullptr;
  if (FOwnsClipboard && FOnSaveClipboard && Clipboard().HasText() && Clipboard().GetText() == FClipboardText) {
    bool save = true;
    FOnSaveClipboard(this, 0, static_cast<int>(vcl::Length(FClipboardText)), save);
    if (!save) Clipboard().Clear();
  }
}

// ---- runs ----------------------------------------------------------------------------------------

size_t TCustomRichEdit::SplitAt(int Pos) {
  int at = 0;
  for (size_t i = 0; i < FRuns.size(); ++i) {
    if (at == Pos) return i;
    if (Pos < at + FRuns[i].Length) {
      TRichRun tail = FRuns[i];
      tail.Length = at + FRuns[i].Length - Pos;
      FRuns[i].Length = Pos - at;
      FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      return i + 1;
    }
    at += FRuns[i].Length;
  }
  return FRuns.size();
}

const TRichRun* TCustomRichEdit::RunAt(int Pos) const {
  int at = 0;
  for (const TRichRun& r : FRuns) {
    if (Pos < at + r.Length) return &r;
    at += r.Length;
  }
  return FRuns.empty() ? nullptr : &FRuns.back();
}

void TCustomRichEdit::Replaced(int Start, int Removed, int Inserted) {
  if (FAssigning) return;
  // What typed text takes: the pending attributes, else the character before it.
  TRichRun fresh;
  if (const TRichRun* r = RunAt(Start > 0 ? Start - 1 : Start)) fresh = *r;
  else fresh.Attr = DefAttributes();
  if (FHasInsertAttr) fresh.Attr = FInsertAttr;
  const size_t a = SplitAt(Start);
  const size_t b = SplitAt(Start + Removed);
  FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(a), FRuns.begin() + static_cast<std::ptrdiff_t>(b));
  if (Inserted > 0) {
    fresh.Length = Inserted;
    FRuns.insert(FRuns.begin() + static_cast<std::ptrdiff_t>(a), fresh);
  }
  // Merge around the edit only: the rest of the runs are already merged.
  const size_t from = a > 0 ? a - 1 : 0;
  for (size_t i = from; i + 1 < FRuns.size() && i <= a + 1;) {
    if (FRuns[i].Attr == FRuns[i + 1].Attr && FRuns[i].Align == FRuns[i + 1].Align) {
      FRuns[i].Length += FRuns[i + 1].Length;
      FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else if (FRuns[i].Length == 0) {
      FRuns.erase(FRuns.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

TRichDocument TCustomRichEdit::Document() const {
  TRichDocument d;
  d.Text = Engine().Text();
  d.Runs = FRuns;
  return d;
}

bool TCustomRichEdit::AssignText(const String& Value) {
  FAssigning = true;
  bool changed;
  try {
    changed = TCustomMemo::AssignText(Value);
  } catch (...) {
    FAssigning = false;
    throw;
  }
  FAssigning = false;
  const std::vector<TRichRun> before = FRuns;
  FRuns.clear();
  TRichRun r;
  r.Length = Engine().Length();
  r.Attr = DefAttributes();
  FRuns.push_back(r);
  NormalizeRuns(FRuns);
  FHasInsertAttr = false;
  return changed || !(before == FRuns);
}

void TCustomRichEdit::SetDocument(const TRichDocument& Doc) {
  TRichDocument d = Doc;
  const int length = static_cast<int>(vcl::Length(d.Text));
  if (length > Capacity()) CapacityError();
  // Runs that do not cover the text exactly are cut or padded with the default attributes.
  int covered = 0;
  for (TRichRun& r : d.Runs) {
    r.Length = std::clamp(r.Length, 0, length - covered);
    covered += r.Length;
  }
  if (covered < length) {
    TRichRun pad;
    pad.Length = length - covered;
    pad.Attr = DefAttributes();
    d.Runs.push_back(pad);
  }
  NormalizeRuns(d.Runs);
  // The same content again (a reload when the dataset starts editing) keeps the caret.
  if (d.Text == Engine().Text() && d.Runs == FRuns) return;
  FAssigning = true;
  Engine().SetText(d.Text);
  FAssigning = false;
  FRuns = std::move(d.Runs);
  FHasInsertAttr = false;
  Relayout();
  Changed(true);
}

void TCustomRichEdit::LoadFromBytes(const String& Bytes) {
  if (!FPlainText && LooksLikeRtf(Bytes)) SetDocument(ReadRtf(Bytes, DefAttributes()));
  else SetText(Bytes);
}

String TCustomRichEdit::RichText() const { return WriteRtf(Document(), DefAttributes()); }

String TCustomRichEdit::SaveToBytes() const { return FPlainText ? Engine().Text() : RichText(); }

void TCustomRichEdit::CapacityError() { throw EOutOfResources("Text exceeds rich edit capacity"); }

// ---- formatting ----------------------------------------------------------------------------------

TCharAttributes TCustomRichEdit::SelAttributes() const {
  if (FHasInsertAttr && SelLength() == 0) return FInsertAttr;
  const int s = SelStart();
  const TRichRun* r = RunAt(SelLength() > 0 ? s : (s > 0 ? s - 1 : 0));
  return r ? r->Attr : DefAttributes();
}

void TCustomRichEdit::Formatted() {
  NormalizeRuns(FRuns);
  SetModified(true);
  Changed(true);
}

void TCustomRichEdit::SetSelAttributes(const TCharAttributes& A) {
  if (SelLength() == 0) {
    FInsertAttr = A;
    FHasInsertAttr = true;
    return;
  }
  const size_t a = SplitAt(SelStart());
  const size_t b = SplitAt(SelStart() + SelLength());
  for (size_t i = a; i < b; ++i) FRuns[i].Attr = A;
  Formatted();
}

TAlignment TCustomRichEdit::ParagraphAlignment() const {
  const int line = Engine().LineFromChar(SelStart());
  const TRichRun* r = RunAt(Engine().LineStart(line));
  return r ? r->Align : taLeftJustify;
}

void TCustomRichEdit::SetParagraphAlignment(TAlignment A) {
  const TMemoEngine& e = Engine();
  const int first = e.LineFromChar(SelStart());
  const int last = e.LineFromChar(SelStart() + SelLength());
  const int from = e.LineStart(first);
  const int to = last + 1 < e.LineCount() ? e.LineStart(last + 1) : e.Length();
  if (to <= from) {
    // An empty last paragraph: what is typed there takes the alignment.
    if (FRuns.empty()) return;
    FRuns.back().Align = A;
    Formatted();
    return;
  }
  const size_t a = SplitAt(from), b = SplitAt(to);
  for (size_t i = a; i < b; ++i) FRuns[i].Align = A;
  Formatted();
}

TAlignment TCustomRichEdit::RowAlignment(int Start) {
  const int line = Engine().LineFromChar(Start);
  const TRichRun* r = RunAt(Engine().LineStart(line));
  return r ? r->Align : taLeftJustify;
}

// ---- painting ------------------------------------------------------------------------------------

void TCustomRichEdit::PaintRow(TCanvas& Canvas, int Start, int End, int X, int Y) {
  int at = 0;
  for (const TRichRun& r : FRuns) {
    const int a = std::max(at, Start), b = std::min(at + r.Length, End);
    at += r.Length;
    if (b <= a) {
      if (at >= End) break;
      continue;
    }
    const String piece = SanitizeUtf8(Engine().Range(a, b - a));
    r.Attr.AssignTo(*Canvas.Font());
    if (!Enabled()) Canvas.Font()->SetColor(clGrayText);
    Canvas.TextOut(X, Y, piece);
    X += Canvas.TextWidth(piece);
    if (at >= End) break;
  }
  Canvas.Font()->Assign(Font());
}

int TCustomRichEdit::RowWidth(int Start, int End) {
  int at = 0, w = 0;
  TFont font;
  for (const TRichRun& r : FRuns) {
    const int a = std::max(at, Start), b = std::min(at + r.Length, End);
    at += r.Length;
    if (b > a) {
      r.Attr.AssignTo(font);
      w += FontMetrics().TextWidth(font, SanitizeUtf8(Engine().Range(a, b - a)));
    }
    if (at >= End) break;
  }
  return w;
}

// ---- events --------------------------------------------------------------------------------------

void TCustomRichEdit::Change() {
  TCustomMemo::Change();
  if (FOnSelectionChange) FOnSelectionChange(this);
  const int h = Engine().RowCount() * std::max(1, FontMetrics().TextHeight(*Font())) + 2;
  if (h != FRequestedHeight) {
    FRequestedHeight = h;
    if (FOnResizeRequest) FOnResizeRequest(this, TRect{0, 0, ClientWidth(), h});
  }
}

void TCustomRichEdit::SelectionChanged() {
  FHasInsertAttr = false;
  if (FOnSelectionChange) FOnSelectionChange(this);
}

void TCustomRichEdit::NoteClipboard() {
  FOwnsClipboard = Clipboard().HasText();
  FClipboardText = FOwnsClipboard ? Clipboard().GetText() : String();
}

void TCustomRichEdit::WMCopy(TMessage& M) {
  TCustomMemo::WMCopy(M);
  if (SelLength() > 0) NoteClipboard();
}

void TCustomRichEdit::WMCut(TMessage& M) {
  const bool had = SelLength() > 0 && !EditReadOnly();
  TCustomMemo::WMCut(M);
  if (had) NoteClipboard();
}

bool TCustomRichEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (FOnMouseWheel) FOnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (!handled) {
    if (WheelDelta < 0 && FOnMouseWheelDown) FOnMouseWheelDown(this, Shift, MousePos, handled);
    else if (WheelDelta > 0 && FOnMouseWheelUp) FOnMouseWheelUp(this, Shift, MousePos, handled);
  }
  return handled;
}

void TCustomRichEdit::DefaultHandler(TMessage& M) {
  if (M.Msg == WM_MOUSEWHEEL) {
    const int delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
    if (DoMouseWheel(ParamToShift(M.WParam & 0xFFFF), delta, ParamToPoint(M.LParam))) {
      M.Result = 1;
      return;
    }
  }
  TCustomMemo::DefaultHandler(M);
}

VCL_IMPLEMENT_CLASS(TRichEdit, TCustomRichEdit)
void TRichEdit::DeclareProperties(TPropertyTable<TRichEdit>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomMemo::BorderStyle, &TCustomMemo::SetBorderStyle).Default(bsSingle);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideScrollBars", &TCustomRichEdit::HideScrollBars, &TCustomRichEdit::SetHideScrollBars).Default(true);
  P.Add("HideSelection", &TCustomMemo::HideSelection, &TCustomMemo::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  P.Add("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength).Default(0);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  P.Add("PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText).Default(false);
  PublishHints(P);
  P.Add("ReadOnly", &TCustomMemo::ReadOnly, &TCustomMemo::SetReadOnly).Default(false);
  P.Add("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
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

} // namespace vcl
