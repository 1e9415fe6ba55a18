// TCustomMaskEdit and TMaskEdit: the keys, the clipboard and the assignments through the mask.
#include "platform/controls/Mask.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomMaskEdit, TCustomEdit)
VCL_NO_PROPERTIES(TCustomMaskEdit)

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& Value) {
  if (Value == FMask.EditMask()) return;
  const String old = Text();
  FMask.SetEditMask(Value);
  bool changed;
  if (FMask.IsMasked()) {
    FMask.SetText(old);
    changed = Engine().SetText(FMask.EditText());
  } else {
    changed = Engine().SetText(old);
  }
  Changed(changed);
}

void TCustomMaskEdit::SetEditText(const String& Value) {
  if (!FMask.IsMasked()) {
    SetText(Value);
    return;
  }
  FMask.SetEditText(Value);
  Changed(Engine().SetText(FMask.EditText()));
}

String TCustomMaskEdit::GetText() const {
  if (!FMask.IsMasked()) return TCustomEdit::GetText();
  return FMask.Text();
}

void TCustomMaskEdit::ValidateEdit() {
  if (!FMask.IsMasked() || !FMask.HasRequired() || FMask.Suspended()) return;
  if (FMask.IsAllBlank() || FMask.IsComplete()) return;
  throw EConvertError("incomplete input");
}

void TCustomMaskEdit::CMExit(TMessage& Message) {
  try {
    ValidateEdit();
  } catch (...) {
    SelectAll();
    throw;
  }
  TCustomEdit::CMExit(Message);
}

bool TCustomMaskEdit::MayModify() {
  if (EditCanModify() && !EditReadOnly()) return true;
  MessageBeep(0);
  return false;
}

void TCustomMaskEdit::Resync() {
  if (FMask.IsMasked()) FMask.SetEditText(Engine().Text());
}

void TCustomMaskEdit::Apply(TMaskEngine::TSpan Span, int Caret, bool Typing) {
  TEditEngine& e = Engine();
  bool changed;
  if (e.Length() != FMask.MaskLength()) {
    // The verbatim text of a suspended mask gives way to the whole mask.
    changed = e.ReplaceRange(0, e.Length(), FMask.EditChars(), Caret, Typing);
  } else if (Span.Count > 0) {
    changed = e.ReplaceRange(Span.Start, Span.Count,
                             FMask.EditChars().substr(static_cast<size_t>(Span.Start), static_cast<size_t>(Span.Count)),
                             Caret, Typing);
  } else {
    e.SetSelection(Caret, Caret);
    changed = false;
  }
  // A refusal of the edit engine (read-only) must not leave the two texts apart. (Checked without
  // comparing the texts: a key costs the same whatever the mask's length.)
  if (e.Length() != FMask.MaskLength() || (Span.Count > 0 && !changed && e.ReadOnly())) Resync();
  Changed(changed);
}

void TCustomMaskEdit::CharAction(Char Key) {
  if (!FMask.IsMasked()) {
    TCustomEdit::CharAction(Key);
    return;
  }
  TEditEngine& e = Engine();
  if (Key == 8) {
    if (!MayModify()) return;
    int caret = 0;
    const TMaskEngine::TSpan span = FMask.Backspace(e.SelStart(), e.SelLength(), caret);
    Apply(span, caret, false);
    return;
  }
  if (Key < 32 || Key == 127) {
    // The clipboard characters go to their messages; other control characters do nothing here.
    if (Key == 3 || Key == 22 || Key == 24 || Key == 26) TCustomEdit::CharAction(Key);
    return;
  }
  if (!MayModify()) return;
  int caret = 0;
  bool refused = false;
  const TMaskEngine::TSpan span = FMask.Type(Key, e.SelStart(), e.SelLength(), caret, refused);
  if (refused) MessageBeep(0);
  Apply(span, caret, true);
}

void TCustomMaskEdit::KeyAction(Word Key, TShiftState Shift) {
  if (FMask.IsMasked() && Key == VK_DELETE && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) {
    if (!MayModify()) return;
    TEditEngine& e = Engine();
    int caret = 0;
    const TMaskEngine::TSpan span = FMask.Delete(e.SelStart(), e.SelLength(), caret);
    Apply(span, caret, false);
    return;
  }
  TCustomEdit::KeyAction(Key, Shift);
}

void TCustomMaskEdit::DefaultHandler(TMessage& M) {
  if (!FMask.IsMasked()) {
    TCustomEdit::DefaultHandler(M);
    return;
  }
  TEditEngine& e = Engine();
  switch (M.Msg) {
    case WM_SETTEXT:
      M.Result = 1;
      FMask.SetText(M.LParam ? *reinterpret_cast<const String*>(M.LParam) : String());
      Changed(e.SetText(FMask.EditText()));
      return;
    case WM_PASTE: {
      if (!Clipboard().HasText() || !MayModify()) return;
      int caret = 0;
      bool refused = false;
      const TMaskEngine::TSpan span = FMask.Paste(Clipboard().GetText(), e.SelStart(), e.SelLength(), caret, refused);
      if (refused) MessageBeep(0);
      Apply(span, caret, false);
      return;
    }
    case WM_CUT:
    case WM_CLEAR: {
      if (e.SelLength() == 0 || (M.Msg == WM_CUT && e.PasswordChar() != 0)) return;
      if (!MayModify()) return;
      if (M.Msg == WM_CUT) Clipboard().SetText(e.SelText());
      const int start = e.SelStart();
      const TMaskEngine::TSpan span = FMask.Clear(start, e.SelLength());
      Apply(span, start, false);
      return;
    }
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
      TCustomEdit::DefaultHandler(M);
      Resync();
      return;
    default: break;
  }
  TCustomEdit::DefaultHandler(M);
}

VCL_IMPLEMENT_CLASS(TMaskEdit, TCustomMaskEdit)
void TMaskEdit::DeclareProperties(TPropertyTable<TMaskEdit>& P) {
  PublishAnchorsAndConstraints(P);
  P.Add("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  P.Add("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  P.Add("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  PublishColor(P, clWindow);
  PublishCtl3D(P);
  PublishDrag(P, true);
  P.Add("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
  PublishIme(P);
  P.Add("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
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

} // namespace vcl
