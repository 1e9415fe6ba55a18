// The edit engine.
#include "platform/controls/EditEngine.h"

#include <algorithm>

namespace vcl {

namespace {

bool IsWordChar(Char C) { return !(C == ' ' || C == '\t' || C == '\r' || C == '\n'); }

std::u32string FirstLine(std::string_view V) {
  std::u32string s = ToUtf32(V);
  const size_t cut = s.find_first_of(U"\r\n");
  if (cut != std::u32string::npos) s.resize(cut);
  return s;
}

} // namespace

std::u32string TEditEngine::Convert(std::u32string S) const {
  if (FCharCase == ecNormal) return S;
  for (Char& c : S) c = FCharCase == ecUpperCase ? UpCase(c) : LowCase(c);
  return S;
}

bool TEditEngine::SetText(std::string_view Value) {
  std::u32string v = Convert(ToUtf32(Value));
  FModified = false;
  ClearUndo();
  const bool changed = v != FText;
  FText = std::move(v);
  // A valid text that needed no case change reads back byte for byte as it was given.
  FUtf8Valid = FCharCase == ecNormal && IsValidUtf8(Value);
  if (FUtf8Valid) FUtf8.assign(Value);
  FAnchor = FCaret = 0;
  return changed;
}

String TEditEngine::SelText() const { return FromUtf32(FText.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()))); }

void TEditEngine::SetSelection(int Anchor, int Caret) {
  const int n = Length();
  FAnchor = std::clamp(Anchor, 0, n);
  FCaret = std::clamp(Caret, 0, n);
  FTypingRun = false;
}

void TEditEngine::SetSelStart(int Value) { SetSelection(Value, Value); }

void TEditEngine::SetSelLength(int Value) {
  const int s = SelStart();
  SetSelection(s, s + std::max(0, Value));
}

void TEditEngine::SaveUndo(bool Typing) {
  if (Typing && FTypingRun && FCanUndo) return;
  FUndoText = FText;
  FUndoAnchor = FAnchor;
  FUndoCaret = FCaret;
  FCanUndo = true;
  FTypingRun = Typing;
}

bool TEditEngine::Replace(int Start, int Count, const std::u32string& With) {
  if (Count == 0 && With.empty()) return false;
  const bool same = static_cast<size_t>(Count) == With.size() &&
                    FText.compare(static_cast<size_t>(Start), static_cast<size_t>(Count), With) == 0;
  FText.replace(static_cast<size_t>(Start), static_cast<size_t>(Count), With);
  FUtf8Valid = false;
  FAnchor = FCaret = Start + static_cast<int>(With.size());
  return !same;
}

bool TEditEngine::ReplaceSelection(std::string_view Value) {
  const std::u32string with = Convert(ToUtf32(Value));
  const bool changed = Replace(SelStart(), SelLength(), with);
  FTypingRun = false;
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::ReplaceRange(int Start, int Count, const std::u32string& With, int Caret, bool Typing) {
  if (FReadOnly) return false;
  Start = std::clamp(Start, 0, Length());
  Count = std::clamp(Count, 0, Length() - Start);
  bool changed = false;
  if (Count > 0 || !With.empty()) {
    SaveUndo(Typing);
    changed = Replace(Start, Count, With);
  }
  SetSelection(Caret, Caret);
  FTypingRun = Typing;
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::Type(Char C) {
  if (FReadOnly) return false;
  if (FMaxLength > 0 && Length() - SelLength() + 1 > FMaxLength) return false;
  std::u32string with(1, C);
  with = Convert(with);
  const bool continuing = FTypingRun;
  SaveUndo(true);
  const bool changed = Replace(SelStart(), SelLength(), with);
  FTypingRun = true;
  (void)continuing;
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::Paste(std::string_view Value) {
  if (FReadOnly) return false;
  std::u32string with = Convert(FirstLine(Value));
  if (FMaxLength > 0) {
    // Text assigned past the limit leaves no room: the paste then changes nothing at all rather
    // than deleting the selection for a text that does not fit.
    const int room = std::max(0, FMaxLength - (Length() - SelLength()));
    if (!with.empty() && room == 0) return false;
    if (static_cast<int>(with.size()) > room) with.resize(static_cast<size_t>(room));
  }
  if (with.empty() && SelLength() == 0) return false;
  SaveUndo(false);
  const bool changed = Replace(SelStart(), SelLength(), with);
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::CutSelection() {
  if (FReadOnly || SelLength() == 0) return false;
  SaveUndo(false);
  const bool changed = Replace(SelStart(), SelLength(), std::u32string());
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::DeleteBack(bool Word) {
  if (FReadOnly) return false;
  if (SelLength() > 0) return CutSelection();
  if (FCaret == 0) return false;
  const int from = Word ? WordLeft(FCaret) : FCaret - 1;
  SaveUndo(false);
  const bool changed = Replace(from, FCaret - from, std::u32string());
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::DeleteForward() {
  if (FReadOnly) return false;
  if (SelLength() > 0) return CutSelection();
  if (FCaret >= Length()) return false;
  SaveUndo(false);
  const bool changed = Replace(FCaret, 1, std::u32string());
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::ClearAll() {
  if (FReadOnly || FText.empty()) return false;
  SaveUndo(false);
  const bool changed = Replace(0, Length(), std::u32string());
  if (changed) FModified = true;
  return changed;
}

bool TEditEngine::Undo() {
  if (!FCanUndo || FReadOnly) return false;
  std::swap(FText, FUndoText);
  FUtf8Valid = false;
  std::swap(FAnchor, FUndoAnchor);
  std::swap(FCaret, FUndoCaret);
  FAnchor = std::clamp(FAnchor, 0, Length());
  FCaret = std::clamp(FCaret, 0, Length());
  FTypingRun = false;
  const bool changed = FText != FUndoText;
  if (changed) FModified = true;
  return changed;
}

int TEditEngine::WordLeft(int From) const {
  int i = From;
  while (i > 0 && !IsWordChar(FText[static_cast<size_t>(i - 1)])) --i;
  while (i > 0 && IsWordChar(FText[static_cast<size_t>(i - 1)])) --i;
  return i;
}

int TEditEngine::WordRight(int From) const {
  const int n = Length();
  int i = From;
  while (i < n && IsWordChar(FText[static_cast<size_t>(i)])) ++i;
  while (i < n && !IsWordChar(FText[static_cast<size_t>(i)])) ++i;
  return i;
}

void TEditEngine::MoveLeft(bool Extend, bool Word) {
  int to;
  if (!Extend && SelLength() > 0 && !Word) to = SelStart();
  else to = Word ? WordLeft(FCaret) : std::max(0, FCaret - 1);
  SetSelection(Extend ? FAnchor : to, to);
}

void TEditEngine::MoveRight(bool Extend, bool Word) {
  int to;
  if (!Extend && SelLength() > 0 && !Word) to = SelStart() + SelLength();
  else to = Word ? WordRight(FCaret) : std::min(Length(), FCaret + 1);
  SetSelection(Extend ? FAnchor : to, to);
}

void TEditEngine::MoveHome(bool Extend) { SetSelection(Extend ? FAnchor : 0, 0); }
void TEditEngine::MoveEnd(bool Extend) { SetSelection(Extend ? FAnchor : Length(), Length()); }

bool TEditEngine::SetCharCase(TEditCharCase V) {
  if (V == FCharCase) return false;
  FCharCase = V;
  std::u32string converted = Convert(FText);
  if (converted == FText) return false;
  FText = std::move(converted);
  FUtf8Valid = false;
  return true;
}

String TEditEngine::DisplayText() const {
  if (FPasswordChar == 0) return Text();
  return StringOfChar(FPasswordChar, FText.size());
}

} // namespace vcl
