// The mask engine: parsing the edit mask, fitting assigned texts, and the user edits.
#include "platform/controls/MaskEngine.h"

#include "platform/rtl/Locale.h"

#include <algorithm>

namespace vcl {

namespace {

bool IsDigitChar(Char C) { return C >= U'0' && C <= U'9'; }
// A letter is a character with a case (Latin, Greek, Cyrillic ... letters).
bool IsLetterChar(Char C) { return UpCase(C) != LowCase(C); }

/// Splits at ';' not preceded by '\' (the '\' stays in the mask field, which reads it as an escape).
std::vector<std::u32string> SplitFields(const std::u32string& S) {
  std::vector<std::u32string> out(1);
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == U'\\' && i + 1 < S.size()) {
      out.back() += S[i];
      out.back() += S[++i];
    } else if (S[i] == U';') {
      out.emplace_back();
    } else {
      out.back() += S[i];
    }
  }
  return out;
}

} // namespace

void TMaskEngine::SetEditMask(const String& Mask) {
  FEditMask = Mask;
  FPositions.clear();
  FRequiredCount = 0;
  FTrimLeading = false;
  const std::vector<std::u32string> fields = SplitFields(ToUtf32(Mask));
  FSaveLiterals = !(fields.size() > 1 && !fields[1].empty() && fields[1][0] == U'0');
  FBlank = fields.size() > 2 && !fields[2].empty() ? fields[2][0] : U'_';
  const std::u32string& m = fields[0];
  TCase cs = mcNone;
  for (size_t i = 0; i < m.size(); ++i) {
    const Char c = m[i];
    TPosition p;
    p.Case = cs;
    switch (c) {
      case U'!': FTrimLeading = true; continue;
      case U'>': cs = mcUpper; continue;
      case U'<':
        if (i + 1 < m.size() && m[i + 1] == U'>') {
          cs = mcNone;
          ++i;
        } else {
          cs = mcLower;
        }
        continue;
      case U'\\':
        p.Kind = mkLiteral;
        // A trailing backslash is itself a literal.
        p.Literal = i + 1 < m.size() ? m[++i] : U'\\';
        break;
      case U'0': p.Kind = mkDigit; p.Required = true; break;
      case U'9': p.Kind = mkDigit; break;
      case U'#': p.Kind = mkDigitSign; break;
      case U'L': p.Kind = mkLetter; p.Required = true; break;
      case U'l': p.Kind = mkLetter; break;
      case U'A': p.Kind = mkAlnum; p.Required = true; break;
      case U'a': p.Kind = mkAlnum; break;
      case U'C': p.Kind = mkAny; p.Required = true; break;
      case U'c': p.Kind = mkAny; break;
      case U':': p.Kind = mkLiteral; p.Literal = TimeSeparator; break;
      case U'/': p.Kind = mkLiteral; p.Literal = DateSeparator; break;
      default: p.Kind = mkLiteral; p.Literal = c; break;
    }
    if (p.Required) ++FRequiredCount;
    FPositions.push_back(p);
  }
  const int n = MaskLength();
  FNext.assign(static_cast<size_t>(n) + 1, n);
  FPrev.assign(static_cast<size_t>(n) + 1, -1);
  for (int i = n - 1; i >= 0; --i)
    FNext[static_cast<size_t>(i)] = FPositions[static_cast<size_t>(i)].Kind != mkLiteral ? i : FNext[static_cast<size_t>(i) + 1];
  for (int i = 1; i <= n; ++i)
    FPrev[static_cast<size_t>(i)] =
        FPositions[static_cast<size_t>(i) - 1].Kind != mkLiteral ? i - 1 : FPrev[static_cast<size_t>(i) - 1];
  FText = BlankText();
  FSuspended = false;
}

std::u32string TMaskEngine::BlankText() const {
  std::u32string s;
  s.reserve(FPositions.size());
  for (const TPosition& p : FPositions) s += p.Kind == mkLiteral ? p.Literal : FBlank;
  return s;
}

int TMaskEngine::NextEditable(int From) const {
  if (From < 0) From = 0;
  if (From >= MaskLength()) return MaskLength();
  return FNext[static_cast<size_t>(From)];
}

int TMaskEngine::PrevEditable(int From) const {
  if (From <= 0) return -1;
  if (From > MaskLength()) From = MaskLength();
  return FPrev[static_cast<size_t>(From)];
}

Char TMaskEngine::Convert(int I, Char C) const {
  switch (Position(I).Case) {
    case mcUpper: return UpCase(C);
    case mcLower: return LowCase(C);
    default: return C;
  }
}

bool TMaskEngine::Accepts(int I, Char C) const {
  if (I < 0 || I >= MaskLength()) return false;
  const TPosition& p = Position(I);
  if (C < 32 || C == 127) return false;
  // A space stands for "nothing entered" at an optional position.
  if (C == U' ') return !p.Required || p.Kind == mkAny;
  switch (p.Kind) {
    case mkLiteral: return C == p.Literal;
    case mkDigit: return IsDigitChar(C);
    case mkDigitSign: return IsDigitChar(C) || C == U'+' || C == U'-';
    case mkLetter: return IsLetterChar(C);
    case mkAlnum: return IsLetterChar(C) || IsDigitChar(C);
    case mkAny: return true;
  }
  return false;
}

bool TMaskEngine::Fits(const std::u32string& S) const {
  if (S.size() != FPositions.size()) return false;
  for (int i = 0; i < MaskLength(); ++i) {
    const TPosition& p = Position(i);
    const Char c = S[static_cast<size_t>(i)];
    if (p.Kind == mkLiteral) {
      if (c != p.Literal) return false;
    } else if (c != FBlank && !Accepts(i, c) && !(c == U' ')) {
      return false;
    }
  }
  return true;
}

void TMaskEngine::SetEditText(const String& Value) {
  std::u32string s = ToUtf32(Value);
  if (!IsMasked()) {
    FText = std::move(s);
    FSuspended = false;
    return;
  }
  if (Fits(s)) {
    for (int i = 0; i < MaskLength(); ++i) {
      Char& c = s[static_cast<size_t>(i)];
      const TKind kind = Position(i).Kind;
      if (kind == mkLiteral || c == FBlank) continue;
      // A space stands for a blank except where any character may stand.
      c = c == U' ' && kind != mkAny ? FBlank : Convert(i, c);
    }
    FText = std::move(s);
    FSuspended = false;
  } else {
    FText = std::move(s);
    FSuspended = true;
  }
}

String TMaskEngine::Text() const {
  if (!IsMasked() || FSuspended) return FromUtf32(FText);
  std::u32string out;
  out.reserve(FText.size());
  for (int i = 0; i < MaskLength(); ++i) {
    const TPosition& p = Position(i);
    const Char c = FText[static_cast<size_t>(i)];
    if (p.Kind == mkLiteral) {
      if (FSaveLiterals) out += c;
    } else {
      out += c == FBlank ? U' ' : c;
    }
  }
  if (FTrimLeading) {
    size_t k = 0;
    while (k < out.size() && out[k] == U' ') ++k;
    out.erase(0, k);
  } else {
    while (!out.empty() && out.back() == U' ') out.pop_back();
  }
  return FromUtf32(out);
}

void TMaskEngine::SetText(const String& Value) {
  if (!IsMasked()) {
    FText = ToUtf32(Value);
    FSuspended = false;
    return;
  }
  const std::u32string v = ToUtf32(Value);
  // The slots Text delivers: every position when literals are saved, else the editable ones.
  std::vector<int> slots;
  for (int i = 0; i < MaskLength(); ++i)
    if (FSaveLiterals || Position(i).Kind != mkLiteral) slots.push_back(i);
  if (v.size() > slots.size()) {
    FText = v;
    FSuspended = true;
    return;
  }
  // Text removed the blanks of one side: they come back on that side.
  const size_t pad = slots.size() - v.size();
  std::u32string s = BlankText();
  for (size_t k = 0; k < slots.size(); ++k) {
    const int i = slots[k];
    const bool padded = FTrimLeading ? k < pad : k >= v.size();
    const Char c = padded ? U' ' : v[FTrimLeading ? k - pad : k];
    const TPosition& p = Position(i);
    if (p.Kind == mkLiteral) {
      if (c != p.Literal) {
        FText = v;
        FSuspended = true;
        return;
      }
    } else if (c == U' ') {
      s[static_cast<size_t>(i)] = FBlank;
    } else if (Accepts(i, c)) {
      s[static_cast<size_t>(i)] = Convert(i, c);
    } else {
      FText = v;
      FSuspended = true;
      return;
    }
  }
  FText = std::move(s);
  FSuspended = false;
}

bool TMaskEngine::IsAllBlank() const {
  if (!IsMasked()) return FText.empty();
  if (FSuspended) return false;
  for (int i = 0; i < MaskLength(); ++i)
    if (Position(i).Kind != mkLiteral && FText[static_cast<size_t>(i)] != FBlank && FText[static_cast<size_t>(i)] != U' ')
      return false;
  return true;
}

bool TMaskEngine::IsComplete() const {
  if (!IsMasked() || FSuspended) return true;
  for (int i = 0; i < MaskLength(); ++i) {
    const Char c = FText[static_cast<size_t>(i)];
    if (Position(i).Required && (c == FBlank || (c == U' ' && Position(i).Kind != mkAny))) return false;
  }
  return true;
}

bool TMaskEngine::Resume() {
  if (!FSuspended) return false;
  FText = BlankText();
  FSuspended = false;
  return true;
}

TMaskEngine::TSpan TMaskEngine::Join(TSpan A, TSpan B) {
  if (A.Count == 0) return B;
  if (B.Count == 0) return A;
  const int s = std::min(A.Start, B.Start);
  const int e = std::max(A.Start + A.Count, B.Start + B.Count);
  return TSpan{s, e - s};
}

TMaskEngine::TSpan TMaskEngine::BlankRange(int Start, int Count) {
  const int n = MaskLength();
  Start = std::clamp(Start, 0, n);
  Count = std::clamp(Count, 0, n - Start);
  TSpan span;
  for (int i = Start; i < Start + Count; ++i) {
    if (Position(i).Kind == mkLiteral || FText[static_cast<size_t>(i)] == FBlank) continue;
    FText[static_cast<size_t>(i)] = FBlank;
    span = Join(span, TSpan{i, 1});
  }
  return span;
}

TMaskEngine::TSpan TMaskEngine::Clear(int SelStart, int SelLength) {
  if (Resume()) return TSpan{0, MaskLength()};
  return BlankRange(SelStart, SelLength);
}

TMaskEngine::TSpan TMaskEngine::Type(Char C, int SelStart, int SelLength, int& Caret, bool& Refused) {
  Refused = false;
  TSpan span;
  if (Resume()) {
    span = TSpan{0, MaskLength()};
    SelStart = 0;
    SelLength = 0;
  }
  const int p = NextEditable(SelStart);
  if (p >= MaskLength() || !Accepts(p, C)) {
    Refused = true;
    Caret = std::clamp(SelStart, 0, MaskLength());
    return span;
  }
  span = Join(span, BlankRange(SelStart, SelLength));
  const Char v = C == U' ' && Position(p).Kind != mkAny ? FBlank : Convert(p, C);
  if (FText[static_cast<size_t>(p)] != v) {
    FText[static_cast<size_t>(p)] = v;
    span = Join(span, TSpan{p, 1});
  }
  const int next = NextEditable(p + 1);
  Caret = next < MaskLength() ? next : p + 1;
  return span;
}

TMaskEngine::TSpan TMaskEngine::Backspace(int SelStart, int SelLength, int& Caret) {
  if (Resume()) {
    Caret = 0;
    return TSpan{0, MaskLength()};
  }
  if (SelLength > 0) {
    Caret = std::clamp(SelStart, 0, MaskLength());
    return BlankRange(SelStart, SelLength);
  }
  const int q = PrevEditable(SelStart);
  if (q < 0) {
    Caret = std::clamp(SelStart, 0, MaskLength());
    return TSpan{};
  }
  Caret = q;
  return BlankRange(q, 1);
}

TMaskEngine::TSpan TMaskEngine::Delete(int SelStart, int SelLength, int& Caret) {
  if (Resume()) {
    Caret = 0;
    return TSpan{0, MaskLength()};
  }
  Caret = std::clamp(SelStart, 0, MaskLength());
  if (SelLength > 0) return BlankRange(SelStart, SelLength);
  const int p = NextEditable(SelStart);
  if (p >= MaskLength()) return TSpan{};
  return BlankRange(p, 1);
}

TMaskEngine::TSpan TMaskEngine::Paste(const String& Value, int SelStart, int SelLength, int& Caret, bool& Refused) {
  Refused = false;
  TSpan span;
  if (Resume()) {
    span = TSpan{0, MaskLength()};
    SelStart = 0;
    SelLength = 0;
  }
  span = Join(span, BlankRange(SelStart, SelLength));
  int i = std::clamp(SelStart, 0, MaskLength());
  const std::u32string v = ToUtf32(Value);
  for (Char c : v) {
    if (c == U'\r' || c == U'\n') break;
    if (i >= MaskLength()) break;
    // A literal of the pasted text at its own place is taken as that literal, not typed.
    if (Position(i).Kind == mkLiteral && c == Position(i).Literal) {
      ++i;
      continue;
    }
    const int p = NextEditable(i);
    if (p >= MaskLength() || !Accepts(p, c)) {
      Refused = true;
      break;
    }
    const Char put = c == U' ' && Position(p).Kind != mkAny ? FBlank : Convert(p, c);
    if (FText[static_cast<size_t>(p)] != put) {
      FText[static_cast<size_t>(p)] = put;
      span = Join(span, TSpan{p, 1});
    }
    i = p + 1;
  }
  const int next = NextEditable(i);
  Caret = next < MaskLength() ? next : i;
  return span;
}

} // namespace vcl
