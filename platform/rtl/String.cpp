// UTF-8 character operations, trimming, case mapping, TCharSet and Format.
#include "platform/rtl/String.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <locale.h>

namespace vcl {

// ---- UTF-8 --------------------------------------------------------------------------------------

void AppendUtf8(String& Out, Char C) {
  if ((C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) C = ReplacementChar;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

String CharToString(Char C) {
  String S;
  AppendUtf8(S, C);
  return S;
}

Char DecodeUtf8(std::string_view S, size_t& Pos) {
  const auto b0 = static_cast<unsigned char>(S[Pos]);
  if (b0 < 0x80) {
    ++Pos;
    return b0;
  }
  int need;
  Char c;
  Char min;
  if ((b0 & 0xE0) == 0xC0) { need = 1; c = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { need = 2; c = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { need = 3; c = b0 & 0x07; min = 0x10000; }
  else { ++Pos; return ReplacementChar; }
  if (Pos + need >= S.size()) { ++Pos; return ReplacementChar; }
  for (int i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(S[Pos + i]);
    if ((b & 0xC0) != 0x80) { ++Pos; return ReplacementChar; }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++Pos; return ReplacementChar; }
  Pos += need + 1;
  return c;
}

bool IsValidUtf8(std::string_view S) {
  size_t p = 0;
  while (p < S.size() && static_cast<unsigned char>(S[p]) < 0x80) ++p;
  while (p < S.size()) {
    const size_t start = p;
    const Char c = DecodeUtf8(S, p);
    if (c == ReplacementChar && !(p - start == 3 && S.substr(start, 3) == "\xEF\xBF\xBD")) return false;
  }
  return true;
}

String SanitizeUtf8(std::string_view S) {
  if (IsValidUtf8(S)) return String(S);
  String out;
  out.reserve(S.size());
  size_t p = 0;
  while (p < S.size()) AppendUtf8(out, DecodeUtf8(S, p));
  return out;
}

std::u32string ToUtf32(std::string_view S) {
  std::u32string out;
  out.reserve(S.size());
  size_t p = 0;
  while (p < S.size()) {
    const auto b = static_cast<unsigned char>(S[p]);
    if (b < 0x80) {
      out += static_cast<Char>(b);
      ++p;
    } else {
      out += DecodeUtf8(S, p);
    }
  }
  return out;
}

String FromUtf32(std::u32string_view S) {
  String out;
  out.reserve(S.size());
  for (Char c : S) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      AppendUtf8(out, c);
  }
  return out;
}

size_t Length(std::string_view S) {
  size_t n = 0;
  size_t p = 0;
  while (p < S.size()) {
    if (static_cast<unsigned char>(S[p]) < 0x80) ++p;  // fast path for ASCII
    else DecodeUtf8(S, p);
    ++n;
  }
  return n;
}

size_t ByteOffset(std::string_view S, size_t CharIndex) {
  size_t p = 0;
  for (size_t i = 0; i < CharIndex && p < S.size(); ++i) {
    if (static_cast<unsigned char>(S[p]) < 0x80) ++p;
    else DecodeUtf8(S, p);
  }
  return p;
}

Char CharAt(std::string_view S, size_t Index) {
  if (Index < 1) return 0;
  size_t p = ByteOffset(S, Index - 1);
  if (p >= S.size()) return 0;
  return DecodeUtf8(S, p);
}

String Copy(std::string_view S, long long Index, long long Count) {
  if (Index < 1) Index = 1;
  if (Count <= 0) return String();
  const size_t b = ByteOffset(S, static_cast<size_t>(Index - 1));
  if (b >= S.size()) return String();
  const size_t e = b + ByteOffset(S.substr(b), static_cast<size_t>(Count));
  return String(S.substr(b, e - b));
}

size_t Pos(std::string_view Sub, std::string_view S) {
  if (Sub.empty()) return 0;
  const size_t b = S.find(Sub);
  if (b == std::string_view::npos) return 0;
  return Length(S.substr(0, b)) + 1;
}

size_t PosChar(Char C, std::string_view S) { return Pos(CharToString(C), S); }

void Insert(std::string_view Source, String& S, long long Index) {
  if (Index < 1) Index = 1;
  const size_t b = ByteOffset(S, static_cast<size_t>(Index - 1));
  S.insert(b, Source);
}

void Delete(String& S, long long Index, long long Count) {
  if (Index < 1 || Count <= 0) return;
  const size_t b = ByteOffset(S, static_cast<size_t>(Index - 1));
  if (b >= S.size()) return;
  const size_t e = b + ByteOffset(std::string_view(S).substr(b), static_cast<size_t>(Count));
  S.erase(b, e - b);
}

void SetCharAt(String& S, size_t Index, Char C) {
  if (Index < 1) return;
  const size_t b = ByteOffset(S, Index - 1);
  if (b >= S.size()) return;
  size_t e = b;
  DecodeUtf8(S, e);
  S.replace(b, e - b, CharToString(C));
}

String StringOfChar(Char C, size_t Count) {
  String one = CharToString(C);
  String out;
  out.reserve(one.size() * Count);
  for (size_t i = 0; i < Count; ++i) out += one;
  return out;
}

// ---- trimming and case --------------------------------------------------------------------------

String Trim(std::string_view S) { return TrimRight(TrimLeft(S)); }

String TrimLeft(std::string_view S) {
  size_t i = 0;
  while (i < S.size() && static_cast<unsigned char>(S[i]) <= ' ') ++i;
  return String(S.substr(i));
}

String TrimRight(std::string_view S) {
  size_t n = S.size();
  while (n > 0 && static_cast<unsigned char>(S[n - 1]) <= ' ') --n;
  return String(S.substr(0, n));
}

namespace {
// Case mapping uses the C.UTF-8 locale object without touching the process locale.
locale_t Utf8Locale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    return l;
  }();
  return loc;
}
} // namespace

Char UpCase(Char C) {
  if (C < 0x80) return (C >= 'a' && C <= 'z') ? C - 32 : C;
  locale_t l = Utf8Locale();
  return l ? static_cast<Char>(towupper_l(static_cast<wint_t>(C), l)) : C;
}

Char LowCase(Char C) {
  if (C < 0x80) return (C >= 'A' && C <= 'Z') ? C + 32 : C;
  locale_t l = Utf8Locale();
  return l ? static_cast<Char>(towlower_l(static_cast<wint_t>(C), l)) : C;
}

String QuotedValue(std::string_view Value) {
  constexpr size_t kMaxChars = 80;
  static const char* const kHex = "0123456789ABCDEF";
  String out = "'";
  size_t pos = 0, chars = 0;
  while (pos < Value.size()) {
    if (chars == kMaxChars) {
      out += "\u2026";
      break;
    }
    ++chars;
    const size_t start = pos;
    const Char c = DecodeUtf8(Value, pos);
    const auto byte = static_cast<unsigned char>(Value[start]);
    if (pos - start == 1 && (byte < 0x20 || byte == 0x7F || byte >= 0x80)) {
      switch (byte) {
      case 0: out += "\\0"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
    } else if (c >= 0x80 && c < 0xA0) {
      out += "\\u00";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
    } else {
      out.append(Value.substr(start, pos - start));
    }
  }
  return out + "'";
}

String AnsiUpperCase(std::string_view S) {
  String out;
  out.reserve(S.size());
  size_t p = 0;
  while (p < S.size()) AppendUtf8(out, UpCase(DecodeUtf8(S, p)));
  return out;
}

String AnsiLowerCase(std::string_view S) {
  String out;
  out.reserve(S.size());
  size_t p = 0;
  while (p < S.size()) AppendUtf8(out, LowCase(DecodeUtf8(S, p)));
  return out;
}

int AnsiCompareText(std::string_view A, std::string_view B) {
  // ASCII folds byte by byte; from the first byte that is not ASCII on either side the
  // characters are decoded and folded by the locale.
  const size_t common = std::min(A.size(), B.size());
  size_t i = 0;
  for (; i < common; ++i) {
    auto a = static_cast<unsigned char>(A[i]);
    auto b = static_cast<unsigned char>(B[i]);
    if ((a | b) >= 0x80) break;
    if (a == b) continue;
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return a < b ? -1 : 1;
  }
  size_t pa = i, pb = i;
  while (pa < A.size() && pb < B.size()) {
    const Char ca = LowCase(DecodeUtf8(A, pa));
    const Char cb = LowCase(DecodeUtf8(B, pb));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (pa < A.size()) return 1;
  if (pb < B.size()) return -1;
  return 0;
}

bool SameText(std::string_view A, std::string_view B) { return AnsiCompareText(A, B) == 0; }

String AdjustLineBreaks(std::string_view S, std::string_view Style) {
  String out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == '\r') {
      out += Style;
      if (i + 1 < S.size() && S[i + 1] == '\n') ++i;
    } else if (S[i] == '\n') {
      out += Style;
    } else {
      out += S[i];
    }
  }
  return out;
}

String StringReplaceAll(std::string_view S, std::string_view From, std::string_view To) {
  if (From.empty()) return String(S);
  String out;
  size_t p = 0;
  for (;;) {
    const size_t f = S.find(From, p);
    if (f == std::string_view::npos) break;
    out.append(S.substr(p, f - p));
    out.append(To);
    p = f + From.size();
  }
  out.append(S.substr(p));
  return out;
}

// ---- TCharSet -----------------------------------------------------------------------------------

TCharSet::TCharSet(std::initializer_list<Char> Chars) {
  for (Char c : Chars) Include(c);
}

TCharSet TCharSet::Range(Char Lo, Char Hi) {
  TCharSet s;
  s.IncludeRange(Lo, Hi);
  return s;
}

TCharSet TCharSet::Of(std::string_view Chars) {
  TCharSet s;
  size_t p = 0;
  while (p < Chars.size()) s.Include(DecodeUtf8(Chars, p));
  return s;
}

TCharSet TCharSet::Printable() { return Range(32, 0x10FFFF); }

bool TCharSet::Contains(Char C) const {
  if (C < 256) return (FLow[C >> 6] >> (C & 63)) & 1;
  const bool listed = std::binary_search(FHigh.begin(), FHigh.end(), C);
  return FAllHigh ? !listed : listed;
}

TCharSet& TCharSet::Include(Char C) {
  if (C < 256) {
    FLow[C >> 6] |= uint64_t(1) << (C & 63);
    return *this;
  }
  auto it = std::lower_bound(FHigh.begin(), FHigh.end(), C);
  const bool listed = it != FHigh.end() && *it == C;
  if (FAllHigh) {
    if (listed) FHigh.erase(it);
  } else if (!listed) {
    FHigh.insert(it, C);
  }
  return *this;
}

TCharSet& TCharSet::Exclude(Char C) {
  if (C < 256) {
    FLow[C >> 6] &= ~(uint64_t(1) << (C & 63));
    return *this;
  }
  auto it = std::lower_bound(FHigh.begin(), FHigh.end(), C);
  const bool listed = it != FHigh.end() && *it == C;
  if (FAllHigh) {
    if (!listed) FHigh.insert(it, C);
  } else if (listed) {
    FHigh.erase(it);
  }
  return *this;
}

TCharSet& TCharSet::IncludeRange(Char Lo, Char Hi) {
  if (Hi > 0x10FFFF) Hi = 0x10FFFF;
  if (Lo > Hi) return *this;  // an empty range, as the platform's set constructor has it
  for (Char c = Lo; c <= Hi && c < 256; ++c) Include(c);
  if (Hi >= 256) {
    const Char from = std::max<Char>(Lo, 256);
    if (from == 256 && Hi == 0x10FFFF) {
      FAllHigh = true;
      FHigh.clear();
    } else if (Hi - from < 4096) {
      for (Char c = from; c <= Hi; ++c) Include(c);
    } else {
      throw EInvalidOperation("TCharSet: a range above #255 must start at #256 or be short");
    }
  }
  return *this;
}

TCharSet TCharSet::operator+(const TCharSet& Other) const {
  TCharSet r = *this;
  r += Other;
  return r;
}

TCharSet TCharSet::operator-(const TCharSet& Other) const {
  TCharSet r = *this;
  r -= Other;
  return r;
}

TCharSet& TCharSet::operator+=(const TCharSet& Other) {
  for (int i = 0; i < 4; ++i) FLow[i] |= Other.FLow[i];
  if (Other.FAllHigh) {
    // Result: all high except what both exclude (ours: our exclusions or absent-from-us).
    std::vector<Char> keepOut;
    for (Char c : Other.FHigh)
      if (!Contains(c)) keepOut.push_back(c);
    FAllHigh = true;
    FHigh = keepOut;
  } else {
    for (Char c : Other.FHigh) Include(c);
  }
  return *this;
}

TCharSet& TCharSet::operator-=(const TCharSet& Other) {
  for (int i = 0; i < 4; ++i) FLow[i] &= ~Other.FLow[i];
  if (Other.FAllHigh) {
    std::vector<Char> keep;
    for (Char c : Other.FHigh)  // characters Other lacks stay if we have them
      if (Contains(c)) keep.push_back(c);
    FAllHigh = false;
    FHigh = keep;
  } else {
    for (Char c : Other.FHigh) Exclude(c);
  }
  return *this;
}

bool TCharSet::operator==(const TCharSet& Other) const {
  return std::equal(FLow, FLow + 4, Other.FLow) && FHigh == Other.FHigh &&
         FAllHigh == Other.FAllHigh;
}

bool TCharSet::Empty() const {
  return !FAllHigh && FHigh.empty() && !(FLow[0] | FLow[1] | FLow[2] | FLow[3]);
}

// ---- Format -------------------------------------------------------------------------------------

namespace {
// snprintf into a String of whatever size the directive needs (a width may exceed any buffer).
template <typename T> String PrintOne(const String& Pattern, T Value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, Pattern.c_str(), Value);
  if (n < 0) throw EConvertError("Format: cannot format directive \"" + Pattern + "\"");
  if (static_cast<size_t>(n) < sizeof small) return String(small, static_cast<size_t>(n));
  String big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), Pattern.c_str(), Value);
  big.resize(static_cast<size_t>(n));
  return big;
}
} // namespace

String FormatV(std::string_view Fmt, const std::vector<TFormatArg>& Args) {
  String out;
  size_t argi = 0;
  for (size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != '%') {
      out += Fmt[i];
      continue;
    }
    const size_t start = i++;
    if (i < Fmt.size() && Fmt[i] == '%') {
      out += '%';
      continue;
    }
    String pattern = "%";
    while (i < Fmt.size() && String("-+ 0#").find(Fmt[i]) != String::npos) pattern += Fmt[i++];
    while (i < Fmt.size() && (Fmt[i] >= '0' && Fmt[i] <= '9')) pattern += Fmt[i++];
    if (i < Fmt.size() && Fmt[i] == '.') {
      pattern += Fmt[i++];
      while (i < Fmt.size() && (Fmt[i] >= '0' && Fmt[i] <= '9')) pattern += Fmt[i++];
    }
    if (i >= Fmt.size())
      throw EConvertError("Format: incomplete directive \"" + String(Fmt.substr(start)) + "\"");
    const char conv = Fmt[i];
    const String directive(Fmt.substr(start, i - start + 1));
    if (argi >= Args.size())
      throw EConvertError("Format: no argument for directive \"" + directive + "\"");
    const TFormatArg& a = Args[argi++];
    auto bad = [&] {
      return EConvertError("Format: directive \"" + directive + "\" does not fit its argument");
    };
    switch (conv) {
    case 'd':
    case 'i':
      if (a.K == TFormatArg::kInt) out += PrintOne(pattern + "lld", a.I);
      else if (a.K == TFormatArg::kUInt) out += PrintOne(pattern + "llu", a.U);
      else throw bad();
      break;
    case 'u':
    case 'x':
    case 'X':
      if (a.K == TFormatArg::kInt)
        out += PrintOne(pattern + "ll" + conv, static_cast<unsigned long long>(a.I));
      else if (a.K == TFormatArg::kUInt)
        out += PrintOne(pattern + "ll" + conv, a.U);
      else throw bad();
      break;
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      long double v;
      if (a.K == TFormatArg::kFloat) v = a.F;
      else if (a.K == TFormatArg::kInt) v = static_cast<long double>(a.I);
      else if (a.K == TFormatArg::kUInt) v = static_cast<long double>(a.U);
      else throw bad();
      out += PrintOne(pattern + "L" + conv, v);
      break;
    }
    case 's':
    case 'c':
      {
        // A plain char argument arrives as an integer (promotion beats the char32_t overload),
        // so %c also takes an integer as a character code.
        const bool code = conv == 'c' && (a.K == TFormatArg::kInt || a.K == TFormatArg::kUInt);
        if (a.K != TFormatArg::kString && a.K != TFormatArg::kChar && !code) throw bad();
        // Width and precision count characters.
        String s = code ? CharToString(static_cast<Char>(a.K == TFormatArg::kInt ? a.I : static_cast<long long>(a.U)))
                        : a.S;
        const size_t dot = pattern.find('.');
        if (dot != String::npos) s = Copy(s, 1, std::stoll("0" + pattern.substr(dot + 1)));
        const bool left = pattern.find('-') != String::npos;
        const String widthText = pattern.substr(1, dot == String::npos ? String::npos : dot - 1);
        size_t width = 0;
        for (char ch : widthText)
          if (ch >= '0' && ch <= '9') width = width * 10 + static_cast<size_t>(ch - '0');
        const size_t len = Length(s);
        const String pad = len < width ? String(width - len, ' ') : String();
        out += left ? s + pad : pad + s;
      }
      break;
    default:
      throw EConvertError("Format: unknown directive \"" + directive + "\"");
    }
  }
  return out;
}

} // namespace vcl
