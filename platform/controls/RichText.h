// Rich text: runs of character attributes over a text, and the RTF subset the rich edit reads and
// writes.
//
// A document is a UTF-8 text (line breaks LF) and runs that cover it: each run has a length in
// characters, the character attributes (face, size in points, bold, italic, underline, strike-out,
// colour) and the alignment of its paragraph. The reader takes the subset a rich edit needs:
// characters, \f with a font table, \fs, \b, \i, \ul, \strike, \cf with a colour table, \plain,
// \pard with \ql \qc \qr \qj, \par, \line, \tab, \'hh (Windows-1252), \uN with \ucN, the escaped
// symbols, {\* ...} and the usual non-text destinations skipped, and \binN. Unknown control words
// are ignored and their text kept. It never recurses per group (a stack of states, so 100,000
// nested groups cost memory, not the call stack), never reads past its input, and reads whatever
// is readable of malformed input (unbalanced braces, out-of-range numbers, a missing font table).
// The writer emits the same subset, so what the reader returns writes out and reads back to the
// same runs.
#pragma once

#include "platform/graphics/Graphics.h"

#include <string_view>
#include <vector>

namespace vcl {

/// The character attributes of a run.
struct TCharAttributes {
  String Name = TFont::DefaultName();
  int Size = 8;
  TFontStyles Style;
  TColor Color = clWindowText;
  bool operator==(const TCharAttributes& O) const {
    return Name == O.Name && Size == O.Size && Style == O.Style && Color == O.Color;
  }
  bool operator!=(const TCharAttributes& O) const { return !(*this == O); }
  /// The attributes of a font.
  static TCharAttributes Of(const TFont& Font);
  /// Puts the attributes into a font.
  void AssignTo(TFont& Font) const;
};

struct TRichRun {
  int Length = 0;  // characters
  TCharAttributes Attr;
  TAlignment Align = taLeftJustify;
  bool operator==(const TRichRun& O) const { return Length == O.Length && Attr == O.Attr && Align == O.Align; }
};

struct TRichDocument {
  String Text;
  std::vector<TRichRun> Runs;
};

/// Merges neighbouring runs with equal attributes and drops empty ones.
void NormalizeRuns(std::vector<TRichRun>& Runs);
/// True when the bytes start a rich text ("{\rtf").
bool LooksLikeRtf(std::string_view S);
/// Reads rich text; Default gives the attributes where the text sets none.
TRichDocument ReadRtf(std::string_view S, const TCharAttributes& Default);
/// Writes rich text; runs with Default's colour are written without a colour.
String WriteRtf(const TRichDocument& Doc, const TCharAttributes& Default);

} // namespace vcl
