// The rich text runs, the RTF subset reader (iterative, bounded) and the writer.
#include "platform/controls/RichText.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vcl {

TCharAttributes TCharAttributes::Of(const TFont& Font) {
  TCharAttributes a;
  a.Name = Font.Name();
  a.Size = Font.Size();
  a.Style = Font.Style();
  a.Color = Font.Color();
  return a;
}

void TCharAttributes::AssignTo(TFont& Font) const {
  Font.SetName(Name);
  Font.SetSize(Size);
  Font.SetStyle(Style);
  Font.SetColor(Color);
}

void NormalizeRuns(std::vector<TRichRun>& Runs) {
  std::vector<TRichRun> out;
  out.reserve(Runs.size());
  for (TRichRun& r : Runs) {
    if (r.Length <= 0) continue;
    if (!out.empty() && out.back().Attr == r.Attr && out.back().Align == r.Align) out.back().Length += r.Length;
    else out.push_back(std::move(r));
  }
  Runs.swap(out);
}

bool LooksLikeRtf(std::string_view S) { return S.substr(0, 5) == "{\\rtf"; }

namespace {

/// A byte that stands for itself in rich text: printable ASCII other than the backslash and braces.
inline bool IsPlainByte(char B) { return B >= 0x20 && B < 0x7F && B != '\\' && B != '{' && B != '}'; }

// Windows-1252 for 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr char16_t Cp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

Char FromCp1252(unsigned char B) { return B >= 0x80 && B < 0xA0 ? Char(Cp1252High[B - 0x80]) : Char(B); }

enum TDest : uint8_t { dText, dFontTable, dColorTable, dSkip };

struct TState {
  TDest Dest = dText;
  int Font = -1;
  int HalfPoints = 0;
  TFontStyles Style;
  int Color = 0;
  int Uc = 1;
  TAlignment Align = taLeftJustify;
};

bool IsSkippedDestination(std::string_view W) {
  static const char* const names[] = {"stylesheet", "info",      "pict",       "header",     "footer",
                                      "headerl",    "headerr",   "headerf",    "footerl",    "footerr",
                                      "footerf",    "footnote",  "listtable",  "listoverridetable",
                                      "generator",  "xmlnstbl",  "themedata",  "colorschememapping",
                                      "latentstyles", "datastore", "rsidtbl",  "object",     "fldinst",
                                      "filetbl",    "revtbl",    "author",     "operator",   "title",
                                      "subject",    "keywords",  "comment",    "doccomm",    "company",
                                      "mmathPr",    "pgdsctbl",  "objdata",    "bkmkstart",  "bkmkend"};
  for (const char* n : names)
    if (W == n) return true;
  return false;
}

class TRtfReader {
public:
  TRtfReader(std::string_view S, const TCharAttributes& Default) : FIn(S), FDefault(Default) {}

  TRichDocument Read() {
    FStack.emplace_back();
    while (FPos < FIn.size()) {
      const char c = FIn[FPos];
      if (c == '{') {
        ++FPos;
        FSkipCount = 0;
        // Past the depth limit groups are counted, not kept: their state is the enclosing one.
        if (FStack.size() < MaxDepth) FStack.push_back(FStack.back());
        else ++FOverflow;
        FGroupStart = true;
        FAttrDirty = true;
        continue;
      }
      if (c == '}') {
        ++FPos;
        FSkipCount = 0;
        FlushFontName();
        if (FOverflow > 0) --FOverflow;
        else if (FStack.size() > 1) FStack.pop_back();
        FGroupStart = false;
        FAttrDirty = true;
        continue;
      }
      if (c == '\\') {
        ControlWord();
        FGroupStart = false;
        continue;
      }
      FGroupStart = false;
      if (FSkipCount == 0 && !FHighSurrogate && St().Dest == dText && IsPlainByte(c)) {
        // A stretch of plain text: one append, one run extension.
        size_t q = FPos + 1;
        while (q < FIn.size() && IsPlainByte(FIn[q])) ++q;
        EmitAscii(FIn.substr(FPos, q - FPos));
        FPos = q;
        continue;
      }
      ++FPos;
      if (c == '\r' || c == '\n') continue;
      if (FSkipCount > 0) {
        --FSkipCount;
        continue;
      }
      Text(FromCp1252(static_cast<unsigned char>(c)), true);
    }
    // The last paragraph has no break: the alignment in force at its last character is its own.
    EndParagraph(FTailAlign);
    TRichDocument d;
    d.Text = std::move(FText);
    d.Runs = std::move(FRuns);
    NormalizeRuns(d.Runs);
    return d;
  }

private:
  TState& St() { return FStack.back(); }

  /// Reads an optional signed number after a control word, bounded to the int range.
  bool Number(long long& Value) {
    bool neg = false;
    size_t p = FPos;
    if (p < FIn.size() && FIn[p] == '-') {
      neg = true;
      ++p;
    }
    if (p >= FIn.size() || FIn[p] < '0' || FIn[p] > '9') return false;
    long long v = 0;
    while (p < FIn.size() && FIn[p] >= '0' && FIn[p] <= '9') {
      if (v < 100000000000LL) v = v * 10 + (FIn[p] - '0');
      ++p;
    }
    FPos = p;
    v = neg ? -v : v;
    Value = std::clamp<long long>(v, -2147483648LL, 2147483647LL);
    return true;
  }

  void ControlWord() {
    ++FPos;  // the backslash
    if (FPos >= FIn.size()) return;
    const char c = FIn[FPos];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      ++FPos;
      Symbol(c);
      return;
    }
    const size_t start = FPos;
    while (FPos < FIn.size() && ((FIn[FPos] >= 'a' && FIn[FPos] <= 'z') || (FIn[FPos] >= 'A' && FIn[FPos] <= 'Z'))) ++FPos;
    const std::string_view word = FIn.substr(start, std::min<size_t>(FPos - start, 32));
    long long n = 0;
    const bool hasNumber = Number(n);
    if (FPos < FIn.size() && FIn[FPos] == ' ') ++FPos;
    Word(word, hasNumber, n);
  }

  void Symbol(char C) {
    switch (C) {
      case '\\':
      case '{':
      case '}': Unit(static_cast<unsigned char>(C), false); return;
      case '~': Unit(0xA0, false); return;
      case '_': Unit(0x2011, false); return;
      case '*':
        if (FStack.size() > 1) St().Dest = dSkip;
        return;
      case '\'': {
        int v = 0, digits = 0;
        while (digits < 2 && FPos < FIn.size()) {
          const char h = FIn[FPos];
          int d;
          if (h >= '0' && h <= '9') d = h - '0';
          else if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
          else if (h >= 'A' && h <= 'F') d = h - 'A' + 10;
          else break;
          v = v * 16 + d;
          ++FPos;
          ++digits;
        }
        if (digits > 0) Unit(FromCp1252(static_cast<unsigned char>(v)), false);
        return;
      }
      case '\r':
      case '\n':
        if (FSkipCount == 0) Break();
        return;
      default: return;  // \- (optional hyphen), \| and the like
    }
  }

  /// One character of text, after the \uc skipping.
  void Unit(Char C, bool Raw) {
    if (FSkipCount > 0) {
      --FSkipCount;
      return;
    }
    Text(C, Raw);
  }

  void Word(std::string_view W, bool HasN, long long N) {
    TState& s = St();
    FAttrDirty = true;
    const bool groupStart = FGroupStart;
    if (W == "bin") {
      const long long count = HasN && N > 0 ? N : 0;
      FPos += static_cast<size_t>(std::min<long long>(count, static_cast<long long>(FIn.size() - FPos)));
      return;
    }
    if (s.Dest == dSkip) return;
    if (groupStart && FStack.size() > 1) {
      if (W == "fonttbl") { s.Dest = dFontTable; return; }
      if (W == "colortbl") { s.Dest = dColorTable; FColorSet = false; return; }
      if (IsSkippedDestination(W)) { s.Dest = dSkip; return; }
    }
    if (s.Dest == dColorTable) {
      const int v = static_cast<int>(std::clamp<long long>(N, 0, 255));
      if (W == "red") { FRed = v; FColorSet = true; }
      else if (W == "green") { FGreen = v; FColorSet = true; }
      else if (W == "blue") { FBlue = v; FColorSet = true; }
      return;
    }
    if (s.Dest == dFontTable) {
      if (W == "f" && HasN) {
        FlushFontName();
        FFontNumber = static_cast<int>(N);
        FFontOpen = true;
      }
      else if (W == "u" && HasN) Unicode(N);
      else if (W == "tab") Unit('\t', false);
      return;
    }
    // Text destination.
    if (W == "par" || W == "line") { if (FSkipCount == 0) Break(); return; }
    if (W == "tab") { Unit('\t', false); return; }
    if (W == "u" && HasN) { Unicode(N); return; }
    if (W == "uc" && HasN) { s.Uc = static_cast<int>(std::clamp<long long>(N, 0, 16)); return; }
    if (W == "emdash") { Unit(0x2014, false); return; }
    if (W == "endash") { Unit(0x2013, false); return; }
    if (W == "bullet") { Unit(0x2022, false); return; }
    if (W == "lquote") { Unit(0x2018, false); return; }
    if (W == "rquote") { Unit(0x2019, false); return; }
    if (W == "ldblquote") { Unit(0x201C, false); return; }
    if (W == "rdblquote") { Unit(0x201D, false); return; }
    const bool on = !HasN || N != 0;
    auto style = [&](TFontStyle F, bool V) {
      if (V) s.Style.Include(F);
      else s.Style.Exclude(F);
    };
    if (W == "b") style(fsBold, on);
    else if (W == "i") style(fsItalic, on);
    else if (W == "ul") style(fsUnderline, on);
    else if (W == "ulnone") style(fsUnderline, false);
    else if (W == "strike") style(fsStrikeOut, on);
    else if (W == "f" && HasN) s.Font = static_cast<int>(N);
    else if (W == "fs" && HasN) { if (N >= 2 && N <= 3276) s.HalfPoints = static_cast<int>(N); }
    else if (W == "cf" && HasN) s.Color = static_cast<int>(std::clamp<long long>(N, 0, 1 << 20));
    else if (W == "plain") { s.Font = -1; s.HalfPoints = 0; s.Style = TFontStyles{}; s.Color = 0; }
    else if (W == "pard") s.Align = taLeftJustify;
    else if (W == "ql" || W == "qj") s.Align = taLeftJustify;
    else if (W == "qr") s.Align = taRightJustify;
    else if (W == "qc") s.Align = taCenter;
  }

  void Unicode(long long N) {
    if (N < 0) N += 65536;  // written as a signed 16-bit number
    Char c = N < 0 || N > 0x10FFFF ? ReplacementChar : static_cast<Char>(N);
    if (c >= 0xD800 && c <= 0xDBFF) {
      FHighSurrogate = c;
      FSkipCount = St().Uc;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      c = FHighSurrogate ? 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (c - 0xDC00) : ReplacementChar;
      FHighSurrogate = 0;
    } else if (FHighSurrogate) {
      FHighSurrogate = 0;
      Text(ReplacementChar, false);
    }
    Text(c, false);
    FSkipCount = St().Uc;
  }

  void Text(Char C, bool Raw) {
    TState& s = St();
    switch (s.Dest) {
      case dSkip: return;
      case dColorTable:
        if (C == ';' && Raw) {
          FColors[static_cast<int>(FColorCount++)] =
              FColorSet ? static_cast<TColor>(FRed | (FGreen << 8) | (FBlue << 16)) : clNone;
          FRed = FGreen = FBlue = 0;
          FColorSet = false;
        }
        return;
      case dFontTable:
        if (C == ';' && Raw) FlushFontName();
        else if (FFontOpen && FFontName.size() < 256) AppendUtf8(FFontName, C);
        return;
      default: break;
    }
    if (FHighSurrogate) {
      FHighSurrogate = 0;
      Emit(ReplacementChar);
    }
    if (C == '\r' || C == '\n') {
      Break();
      return;
    }
    Emit(C);
  }

  void FlushFontName() {
    if (!FFontOpen) return;
    FFonts[FFontNumber] = FFontName;
    FFontName.clear();
    FFontOpen = false;
  }

  TCharAttributes Attributes() const {
    const TState& s = FStack.back();
    TCharAttributes a = FDefault;
    if (s.Font >= 0) {
      const auto f = FFonts.find(s.Font);
      if (f != FFonts.end() && !f->second.empty()) a.Name = f->second;
    }
    if (s.HalfPoints > 0) a.Size = std::max(1, s.HalfPoints / 2);
    a.Style = s.Style;
    if (s.Color > 0) {
      const auto c = FColors.find(s.Color);
      if (c != FColors.end() && c->second != clNone) a.Color = c->second;
    }
    return a;
  }

  void Emit(Char C) {
    FTailAlign = FStack.back().Align;
    if (C < 0x80) FText += static_cast<char>(C);
    else AppendUtf8(FText, C);
    if (FAttrDirty) {
      TCharAttributes a = Attributes();
      FAttrDirty = false;
      if (FRuns.empty() || !(FRuns.back().Attr == a)) FNewRun = true;
      FCurrent = std::move(a);
    }
    if (!FNewRun) {
      ++FRuns.back().Length;
      return;
    }
    TRichRun r;
    r.Length = 1;
    r.Attr = FCurrent;
    FRuns.push_back(std::move(r));
    FNewRun = false;
  }

  /// Emits printable ASCII characters with the current attributes.
  void EmitAscii(std::string_view Chars) {
    Emit(static_cast<unsigned char>(Chars[0]));
    if (Chars.size() == 1) return;
    FText.append(Chars.data() + 1, Chars.size() - 1);
    FRuns.back().Length += static_cast<int>(Chars.size() - 1);
  }

  void Break() {
    if (St().Dest != dText) return;
    Emit('\n');
    EndParagraph(FStack.back().Align);
  }

  /// The paragraph's alignment is the one in force at its end.
  void EndParagraph(TAlignment a) {
    for (size_t i = FParagraphRun; i < FRuns.size(); ++i) FRuns[i].Align = a;
    FParagraphRun = FRuns.size();
    FNewRun = true;
  }

  static constexpr size_t MaxDepth = size_t(1) << 20;
  std::string_view FIn;
  size_t FPos = 0;
  size_t FOverflow = 0;
  bool FAttrDirty = true;
  TCharAttributes FCurrent;
  TCharAttributes FDefault;
  std::vector<TState> FStack;
  bool FGroupStart = false;
  int FSkipCount = 0;
  Char FHighSurrogate = 0;
  std::map<int, String> FFonts;
  int FFontNumber = 0;
  bool FFontOpen = false;
  String FFontName;
  std::map<int, TColor> FColors;
  long long FColorCount = 0;
  int FRed = 0, FGreen = 0, FBlue = 0;
  bool FColorSet = false;
  String FText;
  std::vector<TRichRun> FRuns;
  size_t FParagraphRun = 0;
  TAlignment FTailAlign = taLeftJustify;
  bool FNewRun = true;
};

void AppendEscapedChar(String& Out, Char C) {
  if (C == '\\' || C == '{' || C == '}') {
    Out += '\\';
    Out += static_cast<char>(C);
  } else if (C == '\t') {
    Out += "\\tab ";
  } else if (C < 0x20 || C == 0x7F) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned>(C));
    Out += buf;
  } else if (C < 0x80) {
    Out += static_cast<char>(C);
  } else {
    auto unit = [&Out](unsigned U) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(U))));
      Out += buf;
    };
    if (C > 0xFFFF) {
      const unsigned v = C - 0x10000;
      unit(0xD800 + (v >> 10));
      unit(0xDC00 + (v & 0x3FF));
    } else {
      unit(C);
    }
  }
}

} // namespace

TRichDocument ReadRtf(std::string_view S, const TCharAttributes& Default) {
  TRtfReader r(S, Default);
  return r.Read();
}

String WriteRtf(const TRichDocument& Doc, const TCharAttributes& Default) {
  std::vector<String> fonts{Default.Name};
  std::vector<TColor> colors;
  auto fontIndex = [&](const String& Name) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == Name) return static_cast<int>(i);
    fonts.push_back(Name);
    return static_cast<int>(fonts.size() - 1);
  };
  auto colorIndex = [&](TColor C) {
    if (C == Default.Color) return 0;
    const TColor rgb = ColorToRGB(C);
    for (size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == rgb) return static_cast<int>(i + 1);
    colors.push_back(rgb);
    return static_cast<int>(colors.size());
  };
  // The body first: it names the fonts and colours the tables then hold.
  String body;
  body.reserve(Doc.Text.size() + Doc.Runs.size() * 32 + 64);
  size_t p = 0;
  bool paragraphStart = true;
  for (const TRichRun& run : Doc.Runs) {
    if (p >= Doc.Text.size()) break;
    bool attrsWritten = false;
    for (int k = 0; k < run.Length && p < Doc.Text.size();) {
      if (paragraphStart) {
        body += run.Align == taCenter ? "\\pard\\qc" : run.Align == taRightJustify ? "\\pard\\qr" : "\\pard\\ql";
        paragraphStart = false;
        attrsWritten = false;
      }
      if (!attrsWritten) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "\\plain\\f%d\\fs%d", fontIndex(run.Attr.Name), std::clamp(run.Attr.Size, 1, 1638) * 2);
        body += buf;
        if (run.Attr.Style.Contains(fsBold)) body += "\\b";
        if (run.Attr.Style.Contains(fsItalic)) body += "\\i";
        if (run.Attr.Style.Contains(fsUnderline)) body += "\\ul";
        if (run.Attr.Style.Contains(fsStrikeOut)) body += "\\strike";
        const int ci = colorIndex(run.Attr.Color);
        if (ci > 0) {
          std::snprintf(buf, sizeof buf, "\\cf%d", ci);
          body += buf;
        }
        body += ' ';
        attrsWritten = true;
      }
      // A stretch of printable ASCII that needs no escape is copied as it is.
      const size_t limit = std::min(Doc.Text.size(), p + static_cast<size_t>(run.Length - k));
      size_t q = p;
      while (q < limit && IsPlainByte(Doc.Text[q])) ++q;
      if (q > p) {
        body.append(Doc.Text, p, q - p);
        k += static_cast<int>(q - p);
        p = q;
        continue;
      }
      const Char c = DecodeUtf8(Doc.Text, p);
      ++k;
      if (c == '\r' || c == '\n') {
        if (c == '\r' && p < Doc.Text.size() && Doc.Text[p] == '\n') ++p, ++k;
        body += "\\par\n";
        paragraphStart = true;
      } else {
        AppendEscapedChar(body, c);
      }
    }
  }
  String out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    size_t q = 0;
    while (q < fonts[i].size()) {
      const Char c = DecodeUtf8(fonts[i], q);
      if (c == ';') out += "\\'3b";
      else AppendEscapedChar(out, c);
    }
    out += ";}";
  }
  out += "}{\\colortbl;";
  for (TColor c : colors) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", static_cast<int>(c & 0xFF),
                  static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    out += buf;
  }
  out += "}\n";
  out += body;
  out += "}";
  return out;
}

} // namespace vcl
