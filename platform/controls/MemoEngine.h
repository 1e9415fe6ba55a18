// The multi-line edit engine: the non-visual text buffer behind the memo and the rich edit.
//
// The text is held as UTF-8 bytes in a gap buffer, exactly as it was assigned: line breaks (CR LF,
// LF or a lone CR) are kept verbatim, and bytes that are not valid UTF-8 are kept too (each such
// byte counts as one character, U+FFFD, so every position still counts characters). A line index
// (the byte and character length of every line and its number of wrapped rows, with prefix sums
// in Fenwick trees) is kept up to date by every edit: an edit re-reads only the lines it touches,
// so one typed character never costs the whole text.
//
// Like the single-line engine it has a caret and a selection (an anchor and a caret end), single-
// level undo (kept as the edit itself, never a copy of the text), MaxLength and a capacity for
// user input, window-level read-only, CharCase for typed and pasted text, and Modified. Movement
// works by character, word, row, page, row start and end, and text start and end; rows are the
// logical lines, or their wrapped parts when a wrap width and a measuring function are set.
//
// Every edit reports (start, removed, inserted) in characters to OnReplace, so a rich edit can keep
// its runs of attributes in step.
#pragma once

#include "platform/rtl/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

/// Prefix sums over a sequence of counts, with point updates and searches in O(log n).
class TPrefixSums {
public:
  void Build(const std::vector<int64_t>& Values);
  void Add(int Index, int64_t Delta);
  /// Sum of the first Count values.
  int64_t Prefix(int Count) const;
  int64_t Total() const { return Prefix(FSize); }
  /// The largest index i with Prefix(i) <= Value (0..size).
  int Find(int64_t Value) const;
  int Size() const { return FSize; }

private:
  std::vector<int64_t> FTree;
  int FSize = 0;
};

/// The largest number of characters a memo takes when its MaxLength is 0 (16 Mi by default).
int MemoCapacity();
/// Lowers (or restores, with 0) the default capacity; tests use it instead of huge texts.
void SetMemoCapacity(int Value);
/// Sets the default capacity for its lifetime, then restores the previous one.
class TMemoCapacityOverride {
public:
  explicit TMemoCapacityOverride(int Value);
  ~TMemoCapacityOverride();
  TMemoCapacityOverride(const TMemoCapacityOverride&) = delete;
  TMemoCapacityOverride& operator=(const TMemoCapacityOverride&) = delete;

private:
  int FSaved;
};

class TMemoEngine {
public:
  TMemoEngine();

  // ---- text -------------------------------------------------------------------------------------
  /// The text as stored (its bytes, line breaks as they are).
  String Text() const;
  /// Characters (an invalid byte counts as one).
  int Length() const { return static_cast<int>(FChars.Total()); }
  size_t ByteLength() const { return FBuf.size() - (FGapEnd - FGapStart); }
  /// Replaces the whole text (an assignment): caret to the start, undo cleared, Modified cleared.
  /// Returns whether the text changed.
  bool SetText(std::string_view Value);
  /// True when the text is exactly these bytes (compared in place, without a copy).
  bool Equals(std::string_view Value) const;
  /// False when some byte of the text is not valid UTF-8.
  bool ValidUtf8() const { return FInvalidLines == 0; }
  /// Characters [Start, Start + Count) as UTF-8 (invalid bytes as they are).
  String Range(int Start, int Count) const;
  /// The character at a position (U+FFFD for an invalid byte; 0 past the end).
  Char CharAt(int Pos) const;
  /// The break a typed Enter inserts: the text's first break, LF when it has none.
  String DefaultBreak() const;

  // ---- lines --------------------------------------------------------------------------------------
  /// Logical lines; a text ending in a break has an empty last line; never 0.
  int LineCount() const { return static_cast<int>(FLines.size()); }
  /// A line without its break.
  String Line(int Index) const;
  /// The line's break as stored ("" for the last line).
  String LineBreak(int Index) const;
  int LineStart(int Index) const { return static_cast<int>(FChars.Prefix(Index)); }
  /// Characters of the line without its break.
  int LineLength(int Index) const;
  /// The line holding a position (a position right after a break starts the next line).
  int LineFromChar(int Pos) const;

  // ---- selection ----------------------------------------------------------------------------------
  int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
  int SelLength() const { return FAnchor < FCaret ? FCaret - FAnchor : FAnchor - FCaret; }
  int CaretPos() const { return FCaret; }
  int AnchorPos() const { return FAnchor; }
  String SelText() const { return Range(SelStart(), SelLength()); }
  void SetSelStart(int Value) { SetSelection(Value, Value); }
  void SetSelLength(int Value);
  /// Selects from Anchor to Caret (both clamped, and moved off the middle of a CR LF).
  void SetSelection(int Anchor, int Caret);
  void SelectAll() { SetSelection(0, Length()); }
  /// Selects the word at Pos (the run of word characters, or of other characters, around it).
  void SelectWordAt(int Pos);

  // ---- edits --------------------------------------------------------------------------------------
  /// Replaces the selection by code (no MaxLength, no read-only check); marks Modified.
  bool ReplaceSelection(std::string_view Value);
  /// Types one character over the selection (#13 and #10 insert DefaultBreak()); refused when
  /// read-only or when it would pass the input limit.
  bool Type(Char C);
  /// Pastes Value (line breaks kept) over the selection; refused as a whole when read-only or
  /// when it would pass the input limit.
  bool Paste(std::string_view Value);
  /// Removes the selection; refused when read-only.
  bool CutSelection();
  /// Backspace: the selection, or the character (a whole CR LF) before the caret (Word: the word).
  bool DeleteBack(bool Word = false);
  /// Delete: the selection, or the character (a whole CR LF) after the caret (Word: the word).
  bool DeleteForward(bool Word = false);
  /// Swaps the last edit with its inverse (a second Undo redoes).
  bool Undo();
  bool CanUndo() const { return FUndo.Valid; }
  void ClearUndo() { FUndo = TUndo{}; }
  /// True when the last user input was refused because of the input limit.
  bool LastRefusedForLimit() const { return FRefusedForLimit; }

  // ---- movement -----------------------------------------------------------------------------------
  void MoveLeft(bool Extend, bool Word);
  void MoveRight(bool Extend, bool Word);
  void MoveUp(bool Extend) { MoveRows(-1, Extend); }
  void MoveDown(bool Extend) { MoveRows(1, Extend); }
  void MoveRows(int Delta, bool Extend);
  /// Start and end of the caret's row; with Ctrl, of the text.
  void MoveHome(bool Extend, bool Text = false);
  void MoveEnd(bool Extend, bool Text = false);

  // ---- layout -------------------------------------------------------------------------------------
  /// Measures a piece of one line in pixels; Width is the wrap width (0: no wrap).
  void SetLayout(std::function<int(std::string_view)> Measure, int WrapWidth);
  int WrapWidth() const { return FWrapWidth; }
  /// Visual rows of the whole text.
  int RowCount() const { return FWrapWidth > 0 ? static_cast<int>(FRows.Total()) : LineCount(); }
  /// Character offsets (within the line) where each row of a line starts; {0} without wrap.
  std::vector<int> RowStarts(int Line) const;
  /// The row holding a position and the pixel x of the position in it.
  int RowOfChar(int Pos, int* X = nullptr) const;
  /// The first row of a line.
  int RowOfLine(int Line) const { return FWrapWidth > 0 ? static_cast<int>(FRows.Prefix(Line)) : Line; }
  /// The line and the character range [Start, End) of a row (End before the line's break).
  void RowRange(int Row, int& Line, int& Start, int& End) const;
  /// The position in a row nearest to pixel x.
  int CharAtRowX(int Row, int X) const;
  int Measure(std::string_view S) const { return FMeasure ? FMeasure(S) : static_cast<int>(vcl::Length(S)); }

  // ---- options ------------------------------------------------------------------------------------
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int V) { FMaxLength = V < 0 ? 0 : V; }
  /// The most characters the text may hold: MaxLength when above 0, else MemoCapacity().
  int Capacity() const { return FMaxLength > 0 ? FMaxLength : MemoCapacity(); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V) { FReadOnly = V; }
  int CharCase() const { return FCharCase; }
  /// 0 normal, 1 upper, 2 lower (TEditCharCase); converts typed and pasted text only.
  void SetCharCase(int V) { FCharCase = V; }
  bool Modified() const { return FModified; }
  void SetModified(bool V) { FModified = V; }

  /// Told after every change of the text: the start, the removed and the inserted characters.
  std::function<void(int Start, int Removed, int Inserted)> OnReplace;

private:
  struct TLine {
    int Bytes = 0;        // with the break
    int Chars = 0;        // with the break
    uint8_t BreakBytes = 0;
    bool Ascii = true;    // one byte per character
    bool Invalid = false; // holds bytes that are not valid UTF-8
  };
  struct TUndo {
    bool Valid = false;
    bool Typing = false;
    int Pos = 0;
    String Removed, Inserted;
    int Anchor = 0, Caret = 0;
  };

  // Gap buffer.
  char ByteAt(size_t I) const { return I < FGapStart ? FBuf[I] : FBuf[I + (FGapEnd - FGapStart)]; }
  String Bytes(size_t From, size_t To) const;
  void MoveGap(size_t To);
  void ReplaceBytes(size_t From, size_t To, std::string_view With);
  size_t LineStartByte(int Line) const { return static_cast<size_t>(FBytes.Prefix(Line)); }
  size_t CharToByte(int Pos) const;
  void Scan(std::string_view S, bool Last, std::vector<TLine>& Out) const;
  static bool ScanAsciiLf(std::string_view S, bool Last, std::vector<TLine>& Out);
  void RebuildSums();
  int RowsOf(int Line) const;

  /// The one edit primitive: replaces Count characters at Start with With (bytes).
  void Replace(int Start, int Count, std::string_view With);
  bool UserReplace(std::string_view With, bool Typing);
  String Convert(std::string_view S) const;
  int WordLeft(int From) const;
  int WordRight(int From) const;
  int Snap(int Pos) const;

  /// Bytes that are not initialised when allocated (the text is copied in at once).
  class TBytes {
  public:
    TBytes() = default;
    explicit TBytes(size_t N) : FData(new char[N]), FSize(N) {}
    char* data() { return FData.get(); }
    const char* data() const { return FData.get(); }
    size_t size() const { return FSize; }
    char operator[](size_t I) const { return FData[I]; }
    void swap(TBytes& O) noexcept {
      FData.swap(O.FData);
      std::swap(FSize, O.FSize);
    }

  private:
    std::unique_ptr<char[]> FData;
    size_t FSize = 0;
  };
  TBytes FBuf;
  size_t FGapStart = 0, FGapEnd = 0;
  std::vector<TLine> FLines;
  TPrefixSums FBytes, FChars, FRows;
  std::vector<int> FRowCounts;  // rows of each line; kept only while wrapping
  int FInvalidLines = 0;
  mutable int FCacheLine = -1, FCacheChar = 0;  // last character-to-byte mapping
  mutable size_t FCacheByte = 0;

  int FAnchor = 0, FCaret = 0;
  int FDesiredX = -1;
  TUndo FUndo;
  bool FRefusedForLimit = false;
  std::function<int(std::string_view)> FMeasure;
  int FWrapWidth = 0;
  int FMaxLength = 0;
  bool FReadOnly = false;
  int FCharCase = 0;
  bool FModified = false;
};

} // namespace vcl
