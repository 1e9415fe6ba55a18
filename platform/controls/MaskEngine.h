// The mask engine: the non-visual rules of a masked edit, as a plain class.
//
// An edit mask has up to three fields separated by ';': the mask itself, the save-literals switch
// and the blank character ("(999) 000-0000;0;_"). A missing save field saves the literals (only a
// field starting with '0' drops them); a missing or empty blank field gives '_'; fields past the
// third are ignored. A ';' preceded by '\' belongs to the mask.
//
// Mask characters, each one position of the shown text:
//   0 digit, required          9 digit or blank          # digit, '+', '-' or blank
//   L letter, required         l letter or blank
//   A letter or digit, required a letter, digit or blank
//   C any character, required  c any character or blank
//   :  the locale's time separator      /  the locale's date separator
//   \x the character x itself (a trailing '\' is itself a literal)
//   any other character is itself (a literal)
// and directives that take no position: '>' upper-cases what follows, '<' lower-cases it, "<>"
// ends the conversion, '!' makes Text trim its leading blanks instead of its trailing ones.
// A mask without positions is no mask: the edit is a plain edit.
//
// EditText is the text as shown: literals in place and the blank character where nothing was
// entered. Text is the value: positions nobody filled are spaces, literals only when the mask saves
// them, and the blanks on the trimmed side removed. Assigning either one with a text that does not
// fit the mask shows it verbatim and suspends the mask until the next user edit, which starts from
// the blank mask.
//
// User edits work in place on the shown text: typing overwrites the position at the caret (the caret
// skipping literals), Delete and Backspace put blanks back, a paste is typed character by character
// (a literal in the pasted text that matches the literal at its place is taken as that literal).
// The positions next to each position are computed once per mask, so a key costs the same whatever
// the mask's length. Each edit reports the span it changed so the caller can mirror it.
#pragma once

#include "platform/rtl/String.h"

#include <string>
#include <vector>

namespace vcl {

class TMaskEngine {
public:
  /// What a mask position accepts.
  enum TKind : unsigned char {
    mkLiteral,
    mkDigit,     // 0 and 9
    mkDigitSign, // #
    mkLetter,    // L and l
    mkAlnum,     // A and a
    mkAny,       // C and c
  };
  enum TCase : unsigned char { mcNone, mcUpper, mcLower };
  struct TPosition {
    TKind Kind = mkLiteral;
    bool Required = false;
    TCase Case = mcNone;
    Char Literal = 0;
  };
  /// The span of the shown text an edit changed (Count 0: nothing).
  struct TSpan {
    int Start = 0;
    int Count = 0;
  };

  TMaskEngine() = default;

  /// Parses an edit mask; the shown text becomes the blank mask.
  void SetEditMask(const String& Mask);
  const String& EditMask() const { return FEditMask; }
  /// True when the mask has positions (otherwise the edit is a plain edit).
  bool IsMasked() const { return !FPositions.empty(); }
  bool SaveLiterals() const { return FSaveLiterals; }
  Char BlankChar() const { return FBlank; }
  bool TrimLeading() const { return FTrimLeading; }
  int MaskLength() const { return static_cast<int>(FPositions.size()); }
  const TPosition& Position(int I) const { return FPositions[static_cast<size_t>(I)]; }
  /// True when some position is required.
  bool HasRequired() const { return FRequiredCount > 0; }

  /// The shown text.
  const std::u32string& EditChars() const { return FText; }
  String EditText() const { return FromUtf32(FText); }
  /// Shows Value: verbatim (and the mask suspended) when it does not fit the mask.
  void SetEditText(const String& Value);
  /// The value (see the file comment); the shown text itself while suspended.
  String Text() const;
  /// Shows a value as Text delivers it: verbatim (suspended) when the mask could not deliver it.
  void SetText(const String& Value);
  /// True while a text that does not fit is shown.
  bool Suspended() const { return FSuspended; }
  /// The blank mask: every position blank, every literal in place.
  std::u32string BlankText() const;

  /// Nothing entered at any position.
  bool IsAllBlank() const;
  /// Every required position holds a character.
  bool IsComplete() const;
  /// True when C may stand at position I (after the position's case conversion).
  bool Accepts(int I, Char C) const;
  /// The character C becomes at position I (case conversion).
  Char Convert(int I, Char C) const;
  /// The first position at or after From that is not a literal (MaskLength() when none).
  int NextEditable(int From) const;
  /// The last position before From that is not a literal (-1 when none).
  int PrevEditable(int From) const;

  // User edits. SelStart/SelLength are the selection before, Caret the caret after. Each returns
  // the changed span; Refused tells a character the mask did not take (the caller beeps).
  TSpan Type(Char C, int SelStart, int SelLength, int& Caret, bool& Refused);
  TSpan Backspace(int SelStart, int SelLength, int& Caret);
  TSpan Delete(int SelStart, int SelLength, int& Caret);
  TSpan Paste(const String& Value, int SelStart, int SelLength, int& Caret, bool& Refused);
  /// Puts blanks back over a selection (literals stay).
  TSpan Clear(int SelStart, int SelLength);

private:
  bool Fits(const std::u32string& S) const;
  /// Ends a suspension before a user edit: the text becomes the blank mask.
  bool Resume();
  TSpan BlankRange(int Start, int Count);
  static TSpan Join(TSpan A, TSpan B);

  String FEditMask;
  std::vector<TPosition> FPositions;
  std::vector<int> FNext;  // FNext[i]: first editable position >= i (size N + 1)
  std::vector<int> FPrev;  // FPrev[i]: last editable position < i (size N + 1)
  int FRequiredCount = 0;
  bool FSaveLiterals = true;
  bool FTrimLeading = false;
  Char FBlank = U'_';
  std::u32string FText;
  bool FSuspended = false;
};

} // namespace vcl
