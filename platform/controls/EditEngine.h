// The edit engine: the non-visual text buffer behind every edit-like control.
//
// It holds the text (as code points, so every position counts characters), the caret and the
// selection (an anchor and a caret end), one level of undo, the typed-input limit MaxLength, the
// window-level read-only state, the character case, the password character and the modified flag.
// User operations (Type, Paste, Cut, DeleteBack, DeleteForward, Undo) respect read-only and
// MaxLength and set Modified; assignments (SetText, ReplaceSelection) ignore MaxLength, and
// SetText clears Modified and the undo buffer. Every operation returns whether the text changed,
// so the control can run Change exactly once per real change.
#pragma once

#include "platform/rtl/String.h"

#include <string>

namespace vcl {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEditEngine {
public:
  TEditEngine() = default;

  /// The text as UTF-8 (kept beside the characters, so reading it back costs a copy).
  const String& Text() const {
    if (!FUtf8Valid) {
      FUtf8 = FromUtf32(FText);
      FUtf8Valid = true;
    }
    return FUtf8;
  }
  const std::u32string& Chars() const { return FText; }
  int Length() const { return static_cast<int>(FText.size()); }
  /// Replaces the whole text (an assignment): caret to the start, undo cleared, Modified cleared.
  /// Returns whether the text changed.
  bool SetText(std::string_view Value);

  // Selection: SelStart and SelLength count characters; the caret is the moving end.
  int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
  int SelLength() const { return FAnchor < FCaret ? FCaret - FAnchor : FAnchor - FCaret; }
  int CaretPos() const { return FCaret; }
  String SelText() const;
  /// Collapses the selection at Value (clamped).
  void SetSelStart(int Value);
  /// Selects Value characters from SelStart (clamped; negative selects nothing).
  void SetSelLength(int Value);
  /// Selects from Anchor to Caret (both clamped).
  void SetSelection(int Anchor, int Caret);
  void SelectAll() { SetSelection(0, Length()); }

  /// Replaces the selection by code (no MaxLength, no read-only check); marks Modified.
  bool ReplaceSelection(std::string_view Value);
  /// Replaces Count characters at Start as one user edit (undo step, Modified), then puts the
  /// caret at Caret; refused when read-only. Typing: consecutive typed edits share one undo step.
  /// For controls that decide the edit themselves.
  bool ReplaceRange(int Start, int Count, const std::u32string& With, int Caret, bool Typing = false);

  // User input.
  /// Types one character over the selection; refused when read-only or when MaxLength is full.
  bool Type(Char C);
  /// Pastes the first line of Value over the selection, cut to what MaxLength still allows.
  bool Paste(std::string_view Value);
  /// Removes the selection (the caller copied it first); refused when read-only.
  bool CutSelection();
  /// Backspace: the selection, or the character before the caret (Ctrl: the word before it).
  bool DeleteBack(bool Word = false);
  /// Delete: the selection, or the character after the caret.
  bool DeleteForward();
  /// Clears the whole text as a user edit.
  bool ClearAll();
  /// Swaps the text with the undo buffer (single level: a second Undo redoes).
  bool Undo();
  bool CanUndo() const { return FCanUndo; }
  void ClearUndo() { FCanUndo = false; FTypingRun = false; }

  // Caret movement; Extend keeps the anchor (Shift held).
  void MoveLeft(bool Extend, bool Word);
  void MoveRight(bool Extend, bool Word);
  void MoveHome(bool Extend);
  void MoveEnd(bool Extend);

  int MaxLength() const { return FMaxLength; }
  /// 0 means no limit. Does not shorten the current text.
  void SetMaxLength(int V) { FMaxLength = V < 0 ? 0 : V; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V) { FReadOnly = V; }
  TEditCharCase CharCase() const { return FCharCase; }
  /// Converts the current text when the case changes to upper or lower (an assignment).
  bool SetCharCase(TEditCharCase V);
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char V) { FPasswordChar = V; }
  /// The text as shown: every character replaced by PasswordChar when one is set.
  String DisplayText() const;
  bool Modified() const { return FModified; }
  void SetModified(bool V) { FModified = V; }

private:
  std::u32string Convert(std::u32string S) const;
  void SaveUndo(bool Typing);
  bool Replace(int Start, int Count, const std::u32string& With);
  int WordLeft(int From) const;
  int WordRight(int From) const;

  std::u32string FText;
  // FText as UTF-8, built on demand; every change of FText drops it.
  mutable String FUtf8;
  mutable bool FUtf8Valid = true;
  int FAnchor = 0;
  int FCaret = 0;
  std::u32string FUndoText;
  int FUndoAnchor = 0, FUndoCaret = 0;
  bool FCanUndo = false;
  bool FTypingRun = false;   // consecutive typed characters share one undo step
  int FMaxLength = 0;
  bool FReadOnly = false;
  TEditCharCase FCharCase = ecNormal;
  Char FPasswordChar = 0;
  bool FModified = false;
};

} // namespace vcl
