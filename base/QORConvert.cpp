// Number, hexadecimal and IPv4 conversions and the string helpers.
#include "base/QORConvert.h"

#include "base/QORNumberText.h"
#include "base/QORSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cmath>

namespace qor {

using namespace numtext;

namespace {

[[noreturn]] void Invalid(std::string_view S, const char* What) {
  throw vcl::EConvertError(vcl::QuotedValue(S) + " is not a valid " + What);
}

std::string_view TrimView(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

bool IsLoneSign(std::string_view S) { return S == "-" || S == "+"; }

String FormatFixed(long double X, int Decimals, bool Group, bool TrimZeros) {
  if (!std::isfinite(X)) return NonFiniteText(X);
  String d = FixedDigits(X, Decimals);
  if (TrimZeros) d = TrimZeroDecimals(d);
  const bool zero = IsZeroDigits(d);
  if (zero && QORBlankWhenZero) return String();
  String out;
  if (!zero) {
    if (X < 0) out = "-";
    else if (QORNumPosSign) out = "+";
  }
  out += Localise(d, Group);
  return out;
}

String FormatSci(long double X, int Decimals, bool TrimZeros) {
  if (!std::isfinite(X)) return NonFiniteText(X);
  String d = SciDigits(X, Decimals);
  if (TrimZeros) d = TrimZeroDecimals(d);
  const bool zero = IsZeroDigits(d);
  if (zero && QORBlankWhenZero) return String();
  String out;
  if (!zero) {
    if (X < 0) out = "-";
    else if (QORNumPosSign) out = "+";
  }
  out += Localise(d, false);
  return out;
}

String UnsignedDigits(uint64_t U) {
  char buf[24];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + U % 10);
    U /= 10;
  } while (U != 0);
  String s(static_cast<size_t>(n), '0');
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = buf[n - 1 - i];
  return s;
}

String IntText(int64_t V, bool Group) {
  if (V == 0 && QORBlankWhenZero) return String();
  const uint64_t mag = V < 0 ? 0 - static_cast<uint64_t>(V) : static_cast<uint64_t>(V);
  String out = V < 0 ? "-" : (V > 0 && QORNumPosSign ? "+" : "");
  out += Localise(UnsignedDigits(mag), Group);
  return out;
}

String HexDigits(uint32_t V) {
  static const char digits[] = "0123456789ABCDEF";
  char buf[8];
  int n = 0;
  do {
    buf[n++] = digits[V & 0xF];
    V >>= 4;
  } while (V != 0);
  String s(static_cast<size_t>(n), '0');
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = buf[n - 1 - i];
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseIP(std::string_view S, uint32_t& Result) {
  uint32_t value = 0;
  int octets = 0;
  size_t i = 0;
  while (true) {
    size_t digits = 0;
    unsigned octet = 0;
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
      if (++digits > 3) return false;
      octet = octet * 10 + static_cast<unsigned>(S[i] - '0');
      ++i;
    }
    if (digits == 0 || octet > 255) return false;
    value = (value << 8) | octet;
    ++octets;
    if (i == S.size()) break;
    if (S[i] != '.' || octets == 4) return false;
    ++i;
  }
  if (octets != 4) return false;
  Result = value;
  return true;
}

} // namespace

// ---- integers -----------------------------------------------------------------------------------

String Int2EStr(int64_t V) { return IntText(V, false); }

String Int2CEStr(int64_t V) { return IntText(V, true); }

int64_t Str2Int64(std::string_view S) {
  const std::string_view t = TrimView(S);
  if (t.empty() || IsLoneSign(t)) return 0;
  String a;
  if (!DelocaliseNumber(t, a, false)) Invalid(S, "integer value");
  size_t i = 0;
  bool neg = false;
  if (i < a.size() && (a[i] == '+' || a[i] == '-')) neg = a[i++] == '-';
  if (i == a.size()) Invalid(S, "integer value");
  uint64_t mag = 0;
  const uint64_t limit = neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  for (; i < a.size(); ++i) {
    const char c = a[i];
    if (c < '0' || c > '9') Invalid(S, "integer value");
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (mag > (limit - d) / 10) throw vcl::EConvertError(vcl::QuotedValue(S) + " is out of the range of a 64-bit integer");
    mag = mag * 10 + d;
  }
  return neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
}

uint16_t Str2Word(std::string_view S) {
  const std::string_view t = TrimView(S);
  String a;
  if (t.empty() || !DelocaliseNumber(t, a, false)) return 0;
  size_t i = 0;
  if (i < a.size() && a[i] == '+') ++i;
  if (i == a.size()) return 0;
  uint32_t v = 0;
  for (; i < a.size(); ++i) {
    if (a[i] < '0' || a[i] > '9') return 0;
    v = v * 10 + static_cast<uint32_t>(a[i] - '0');
    if (v > 65535) v = 65535 * 10;   // keeps saturating without overflow
  }
  return v > 65535 ? 65535 : static_cast<uint16_t>(v);
}

// ---- floats -------------------------------------------------------------------------------------

long double Str2Float(std::string_view S) {
  std::string_view t = TrimView(S);
  if (!t.empty() && t.back() == '%') t = TrimView(t.substr(0, t.size() - 1));
  if (t.empty() || IsLoneSign(t)) return 0;
  String a;
  long double v = 0;
  if (!DelocaliseNumber(t, a, true) || !ReadAsciiNumber(a, v)) Invalid(S, "floating point value");
  return v;
}

String Float2EStr(long double X, int Decimals) { return FormatFixed(X, Decimals, false, false); }
String Float2EStr2(long double X, int Decimals) { return FormatFixed(X, Decimals, false, true); }
String Float2CEStr(long double X, int Decimals) { return FormatFixed(X, Decimals, true, false); }
String Float2CEStr2(long double X, int Decimals) { return FormatFixed(X, Decimals, true, true); }
String SciFloat2EStr(long double X, int Decimals) { return FormatSci(X, Decimals, false); }
String SciFloat2EStr2(long double X, int Decimals) { return FormatSci(X, Decimals, true); }

// ---- hexadecimal and IPv4 -----------------------------------------------------------------------

uint32_t Hex2LWord(std::string_view S) {
  const std::string_view t = TrimView(S);
  if (IsLoneSign(t)) return 0;
  uint32_t v = 0;
  int significant = 0;
  for (char c : t) {
    const int d = HexValue(c);
    if (d < 0) Invalid(S, "hexadecimal value");
    if (significant > 0 || d != 0) {
      if (++significant > 8) throw vcl::EConvertError(vcl::QuotedValue(S) + " is out of the range of 32 bits");
    }
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return v;
}

String Int2ZHex(uint32_t V, int Width) {
  String h = HexDigits(V);
  if (Width > static_cast<int>(h.size())) h.insert(0, static_cast<size_t>(Width) - h.size(), '0');
  return h;
}

String Int2EHex(uint32_t V) {
  if (V == 0 && QORBlankWhenZero) return String();
  return HexDigits(V);
}

uint32_t IPStr2LWord(std::string_view S) {
  const std::string_view t = TrimView(S);
  if (t.empty() || IsLoneSign(t)) return 0;
  uint32_t v = 0;
  if (ParseIP(t, v)) return v;
  if (QORRaiseIPError) Invalid(S, "IP address");
  return 0;
}

String LWord2IPStr(uint32_t V) {
  if (V == 0 && QORBlankWhenZero) return String();
  String s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    s += UnsignedDigits((V >> shift) & 0xFF);
    if (shift) s += '.';
  }
  return s;
}

// ---- string helpers -----------------------------------------------------------------------------

String PadChLeftStr(std::string_view S, vcl::Char Ch, int Len) {
  const long long have = static_cast<long long>(vcl::Length(S));
  if (Len <= have) return String(S);
  String out = vcl::StringOfChar(Ch, static_cast<size_t>(Len - have));
  out += S;
  return out;
}

String LeftStr(std::string_view S, int N) {
  if (N <= 0) return String();
  return vcl::Copy(S, 1, N);
}

String RightAfterStr(std::string_view S, int P) {
  if (P <= 0) return String(S);
  return String(S.substr(vcl::ByteOffset(S, static_cast<size_t>(P))));
}

int QORPosCh(vcl::Char Ch, std::string_view S) { return static_cast<int>(vcl::PosChar(Ch, S)); }

String StripThousandSeparators(std::string_view S) {
  const vcl::Char thou = vcl::ThousandSeparator;
  if (thou == 0) return String(S);
  if (thou < 0x80) {
    String out;
    out.reserve(S.size());
    for (char c : S)
      if (c != static_cast<char>(thou)) out += c;
    return out;
  }
  return vcl::StringReplaceAll(S, SepText(thou), "");
}

String QORProperStr(std::string_view S) {
  std::u32string u = vcl::ToUtf32(S);
  bool wordStart = true;
  for (char32_t& c : u) {
    const bool letter = vcl::UpCase(c) != vcl::LowCase(c);
    const bool digit = c >= '0' && c <= '9';
    if (letter) {
      c = wordStart ? vcl::UpCase(c) : vcl::LowCase(c);
      wordStart = false;
    } else {
      wordStart = !(digit || c == '\'' || c == U'\u2019');
    }
  }
  return vcl::FromUtf32(u);
}

namespace {

// Calls Fn(alternative) for each Sep-separated part of List until Fn returns true.
template <typename F> bool ForEachAlternative(std::string_view List, vcl::Char Sep, F Fn) {
  const String sep = SepText(Sep);
  size_t start = 0;
  while (true) {
    const size_t end = List.find(sep, start);
    const std::string_view part = List.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (Fn(TrimView(part))) return true;
    if (end == std::string_view::npos) return false;
    start = end + sep.size();
  }
}

} // namespace

bool ValueMatch(std::string_view List, std::string_view Text, vcl::Char Sep) {
  const std::string_view t = TrimView(Text);
  return ForEachAlternative(List, Sep, [&](std::string_view Alt) { return vcl::SameText(Alt, t); });
}

String ExtractValue(std::string_view List, int Pos, vcl::Char Sep) {
  if (Pos < 1) return String();
  int index = 0;
  String found;
  ForEachAlternative(List, Sep, [&](std::string_view Alt) {
    if (++index == Pos) {
      found.assign(Alt);
      return true;
    }
    return false;
  });
  return found;
}

} // namespace qor
