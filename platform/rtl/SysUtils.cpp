// Integer and floating-point text conversions: IntToStr, StrToInt, FloatToStr, StrToFloat,
// FloatToStrF and FormatFloat.
//
// Nothing here reads the C library's locale. Digits come from std::to_chars and parsing goes
// through strtold_l with a private "C" locale; the platform's separators are put in afterwards.
// Floating values are first turned into at most 15 significant decimal digits (the platform's
// display precision, so a double such as 0.1 or 1.005 shows as the decimal it was written as),
// and that digit string is then rounded half away from zero to the places a format asks for.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace vcl {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

[[noreturn]] void InvalidInteger(std::string_view S) {
  throw EConvertError(QuotedValue(S) + " is not a valid integer value");
}

[[noreturn]] void InvalidFloat(std::string_view S) {
  throw EConvertError(QuotedValue(S) + " is not a valid floating point value");
}

// Optional blanks, sign, decimal digits or a "$"/"0x" hexadecimal number, optional blanks.
bool ParseInteger(std::string_view S, int64_t& Result) {
  size_t i = 0, n = S.size();
  while (i < n && IsBlank(S[i])) ++i;
  while (n > i && IsBlank(S[n - 1])) --n;
  bool negative = false;
  if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  unsigned base = 10;
  if (i < n && S[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= n) return false;
  const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  uint64_t mag = 0;
  for (; i < n; ++i) {
    const char c = S[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = unsigned(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
    else return false;
    if (mag > (limit - d) / base) return false;
    mag = mag * base + d;
  }
  Result = negative ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
  return true;
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return loc;
}

// A decimal reading of a magnitude: value = 0.Digits * 10^Exp, Digits without trailing zeros
// (empty for zero).
struct TDecimal {
  std::string Digits;
  int Exp = 0;
};

void StripTrailingZeros(TDecimal& D) {
  while (!D.Digits.empty() && D.Digits.back() == '0') D.Digits.pop_back();
  if (D.Digits.empty()) D.Exp = 0;
}

// The magnitude of V correctly rounded to Precision significant digits.
TDecimal ToDecimal(long double V, int Precision) {
  TDecimal d;
  V = std::fabs(V);
  if (V == 0) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::scientific, Precision - 1);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.Digits += text[i];
  int exp10 = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
  d.Exp = exp10 + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps Keep leading digits, rounding half away from zero on the next digit (Keep may be
// negative or zero: the value then rounds to 0 or to one unit of the first kept place).
void RoundDigits(TDecimal& D, int Keep) {
  if (Keep >= static_cast<int>(D.Digits.size())) return;
  if (Keep < 0) {
    D = TDecimal();
    return;
  }
  const bool up = D.Digits[static_cast<size_t>(Keep)] >= '5';
  D.Digits.resize(static_cast<size_t>(Keep));
  if (up) {
    int i = Keep - 1;
    while (i >= 0 && D.Digits[static_cast<size_t>(i)] == '9') D.Digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++D.Digits[static_cast<size_t>(i)];
    } else {
      D.Digits.insert(D.Digits.begin(), '1');
      ++D.Exp;
    }
  }
  StripTrailingZeros(D);
}

// Rounds to Decimals places after the decimal point.
void RoundDecimals(TDecimal& D, int Decimals) { RoundDigits(D, D.Exp + Decimals); }

// The integer digits of D ("" for a magnitude below one).
std::string IntegerDigits(const TDecimal& D) {
  if (D.Exp <= 0) return std::string();
  std::string s = D.Digits.substr(0, static_cast<size_t>(std::min<int>(D.Exp, int(D.Digits.size()))));
  s.append(static_cast<size_t>(D.Exp) - s.size(), '0');
  return s;
}

// Exactly Count fraction digits of D (zero-padded).
std::string FractionDigits(const TDecimal& D, int Count) {
  std::string s;
  for (int k = 0; k < Count; ++k) {
    const int idx = D.Exp + k;
    s += (idx >= 0 && idx < int(D.Digits.size())) ? D.Digits[static_cast<size_t>(idx)] : '0';
  }
  return s;
}

String Group(const std::string& IntDigits) {
  const String sep = CharToString(ThousandSeparator);
  String out;
  const size_t n = IntDigits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += IntDigits[i];
  }
  return out;
}

String ExponentText(int Exp10, bool AlwaysSign, int MinDigits) {
  String s;
  if (Exp10 < 0) s += '-';
  else if (AlwaysSign) s += '+';
  std::string digits = std::to_string(Exp10 < 0 ? -Exp10 : Exp10);
  if (int(digits.size()) < MinDigits) digits.insert(0, static_cast<size_t>(MinDigits) - digits.size(), '0');
  return s + digits;
}

// "ddd.ddd" with Decimals places (already rounded), grouped when asked.
String FixedText(const TDecimal& D, int Decimals, bool Grouped) {
  std::string ip = IntegerDigits(D);
  if (ip.empty()) ip.assign(1, '0');
  String s = Grouped ? Group(ip) : ip;
  if (Decimals > 0) {
    AppendUtf8(s, DecimalSeparator);
    s += FractionDigits(D, Decimals);
  }
  return s;
}

// "d.ddd" mantissa of Sig significant digits and the exponent, for a nonzero rounded value.
String ScientificText(const TDecimal& D, int Sig, bool KeepZeros, const String& ExpPart) {
  String s(1, D.Digits.empty() ? '0' : D.Digits[0]);
  std::string rest;
  for (int k = 1; k < Sig; ++k) rest += k < int(D.Digits.size()) ? D.Digits[static_cast<size_t>(k)] : '0';
  if (!KeepZeros)
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
  if (!rest.empty()) {
    AppendUtf8(s, DecimalSeparator);
    s += rest;
  }
  return s + ExpPart;
}

String NonFinite(long double V) {
  if (std::isnan(V)) return "NAN";
  return V < 0 ? "-INF" : "INF";
}

String CurrencyText(const String& Number, bool Negative) {
  const String& c = CurrencyString;
  if (!Negative) {
    switch (CurrencyFormat) {
      case 1: return Number + c;
      case 2: return c + " " + Number;
      case 3: return Number + " " + c;
      default: return c + Number;
    }
  }
  switch (NegCurrFormat) {
    case 1: return "-" + c + Number;
    case 2: return c + "-" + Number;
    case 3: return c + Number + "-";
    case 4: return "(" + Number + c + ")";
    case 5: return "-" + Number + c;
    case 6: return Number + "-" + c;
    case 7: return Number + c + "-";
    case 8: return "-" + Number + " " + c;
    case 9: return "-" + c + " " + Number;
    case 10: return Number + " " + c + "-";
    case 11: return c + " " + Number + "-";
    case 12: return c + " -" + Number;
    case 13: return Number + "- " + c;
    case 14: return "(" + c + " " + Number + ")";
    case 15: return "(" + Number + " " + c + ")";
    default: return "(" + c + Number + ")";
  }
}

} // namespace

// ---- integers -----------------------------------------------------------------------------------

String IntToStr(int64_t V) { return std::to_string(V); }

String IntToHex(uint64_t V, int Digits) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, V, 16);
  String s(buf, res.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
  if (int(s.size()) < Digits) s.insert(0, static_cast<size_t>(Digits) - s.size(), '0');
  return s;
}

bool TryStrToInt64(std::string_view S, int64_t& Result) { return ParseInteger(S, Result); }

bool TryStrToInt(std::string_view S, int& Result) {
  int64_t v = 0;
  if (!ParseInteger(S, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  Result = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view S) {
  int v = 0;
  if (!TryStrToInt(S, v)) InvalidInteger(S);
  return v;
}

int64_t StrToInt64(std::string_view S) {
  int64_t v = 0;
  if (!TryStrToInt64(S, v)) InvalidInteger(S);
  return v;
}

int StrToIntDef(std::string_view S, int Default) {
  int v = 0;
  return TryStrToInt(S, v) ? v : Default;
}

// ---- floating point -----------------------------------------------------------------------------

String FloatToStr(long double V) { return FloatToStrF(V, ffGeneral, 15, 0); }

bool TryStrToFloat(std::string_view S, long double& Result) {
  size_t i = 0, n = S.size();
  while (i < n && IsBlank(S[i])) ++i;
  while (n > i && IsBlank(S[n - 1])) --n;
  const String sep = CharToString(DecimalSeparator);
  std::string c;   // the same number in the "C" locale's spelling
  if (i < n && (S[i] == '+' || S[i] == '-')) c += S[i++];
  size_t mantissaDigits = 0;
  while (i < n && S[i] >= '0' && S[i] <= '9') c += S[i++], ++mantissaDigits;
  if (i < n && S.substr(i, sep.size()) == sep) {
    i += sep.size();
    c += '.';
    while (i < n && S[i] >= '0' && S[i] <= '9') c += S[i++], ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (S[i] == 'e' || S[i] == 'E')) {
    c += S[i++];
    if (i < n && (S[i] == '+' || S[i] == '-')) c += S[i++];
    size_t expDigits = 0;
    while (i < n && S[i] >= '0' && S[i] <= '9') c += S[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  errno = 0;
  char* end = nullptr;
  const long double v = strtold_l(c.c_str(), &end, CLocale());
  if (end != c.c_str() + c.size()) return false;
  if (errno == ERANGE && std::isinf(v)) return false;   // overflow; underflow reads as the tiny value
  Result = v;
  return true;
}

long double StrToFloat(std::string_view S) {
  long double v = 0;
  if (!TryStrToFloat(S, v)) InvalidFloat(S);
  return v;
}

String FloatToStrF(long double V, TFloatFormat Format, int Precision, int Digits) {
  if (!std::isfinite(V)) return NonFinite(V);
  Precision = std::clamp(Precision, 1, 18);
  Digits = std::clamp(Digits, 0, 18);
  // The platform rounds once, half away from zero, at the first place the format drops.
  TDecimal d = ToDecimal(V, std::max(Precision, 15));
  const bool fixedForm = Format == ffFixed || Format == ffNumber || Format == ffCurrency;
  const bool tooWide = Format != ffCurrency && d.Exp > Precision;
  RoundDigits(d, fixedForm && !tooWide ? std::min(Precision, d.Exp + Digits) : Precision);
  const bool negative = V < 0 && !d.Digits.empty();
  const String sign = negative ? "-" : "";

  auto exponentForm = [&](const TDecimal& x, int MinExpDigits) {
    // d.ddd...E+dddd with Precision significant digits.
    const int exp10 = x.Digits.empty() ? 0 : x.Exp - 1;
    return sign + ScientificText(x, Precision, true, 'E' + ExponentText(exp10, true, MinExpDigits));
  };

  switch (Format) {
    case ffGeneral: {
      if (d.Digits.empty()) return "0";
      if (d.Exp > Precision || d.Exp < -4)
        return sign + ScientificText(d, Precision, false, 'E' + ExponentText(d.Exp - 1, false, std::min(Digits, 4)));
      std::string ip = IntegerDigits(d);
      if (ip.empty()) ip.assign(1, '0');
      String s = sign + ip;
      const int fracCount = int(d.Digits.size()) - d.Exp;
      if (fracCount > 0) {
        AppendUtf8(s, DecimalSeparator);
        s += FractionDigits(d, fracCount);
      }
      return s;
    }
    case ffExponent:
      return exponentForm(d, std::min(Digits, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      if (tooWide) return exponentForm(d, 0);
      const String number = FixedText(d, Digits, Format != ffFixed);
      if (Format == ffCurrency) return CurrencyText(number, negative);
      return sign + number;
    }
  }
  return FloatToStr(V);
}

// ---- FormatFloat --------------------------------------------------------------------------------

namespace {

// One ";"-separated section of a FormatFloat picture, tokenised.
struct TPicture {
  enum Kind { kDigit, kPoint, kLiteral, kExponent };
  struct Token {
    Kind K;
    char Ch = 0;        // '0' or '#' for digits, 'E'/'e' for the exponent
    bool Sign = false;  // exponent: "+" always shows the sign
    int ExpDigits = 0;  // exponent: minimum digits
    bool InFraction = false;
    String Text;        // literal
  };
  std::vector<Token> Tokens;
  int IntPlaces = 0, MinInt = 0, FracPlaces = 0, MinFrac = 0;
  bool Grouped = false, Scientific = false;
  bool HasDigits() const { return IntPlaces + FracPlaces > 0; }
};

TPicture ParsePicture(std::string_view F) {
  TPicture p;
  bool inFraction = false, seenExp = false;
  int firstZeroInt = -1;   // index among integer placeholders
  for (size_t i = 0; i < F.size(); ++i) {
    const char c = F[i];
    if (c == '"' || c == '\'') {
      const size_t close = F.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? F.size() : close;
      p.Tokens.push_back({TPicture::kLiteral, 0, false, 0, false, String(F.substr(i + 1, end - i - 1))});
      i = end;
    } else if ((c == '0' || c == '#') && !seenExp) {
      p.Tokens.push_back({TPicture::kDigit, c, false, 0, inFraction, String()});
      if (inFraction) {
        ++p.FracPlaces;
        if (c == '0') p.MinFrac = p.FracPlaces;
      } else {
        if (c == '0' && firstZeroInt < 0) firstZeroInt = p.IntPlaces;
        ++p.IntPlaces;
      }
    } else if (c == '.' && !inFraction && !seenExp) {
      inFraction = true;
      p.Tokens.push_back({TPicture::kPoint, 0, false, 0, false, String()});
    } else if (c == ',' && !seenExp) {
      if (!inFraction && p.IntPlaces > 0) p.Grouped = true;
    } else if ((c == 'E' || c == 'e') && !seenExp && i + 1 < F.size() && (F[i + 1] == '+' || F[i + 1] == '-')) {
      seenExp = true;
      p.Scientific = true;
      TPicture::Token t{TPicture::kExponent, c, F[i + 1] == '+', 0, false, String()};
      i += 2;
      while (i < F.size() && F[i] == '0') ++t.ExpDigits, ++i;
      --i;
      p.Tokens.push_back(t);
    } else {
      // Any other character stands for itself; multi-byte UTF-8 sequences stay together.
      if (!p.Tokens.empty() && p.Tokens.back().K == TPicture::kLiteral) p.Tokens.back().Text += c;
      else p.Tokens.push_back({TPicture::kLiteral, 0, false, 0, false, String(1, c)});
    }
  }
  p.MinInt = firstZeroInt < 0 ? 0 : p.IntPlaces - firstZeroInt;
  return p;
}

// Formats the magnitude |V| with one section. Zero is reported so the caller can switch sections.
String ApplyPicture(const TPicture& P, long double V, bool& RoundedToZero) {
  TDecimal d = ToDecimal(V, 15);
  String intText, fracText, expText;
  if (!P.HasDigits()) {
    RoundedToZero = d.Digits.empty();
  } else if (P.Scientific) {
    const int intDigits = std::max(P.IntPlaces, 1);
    RoundDigits(d, intDigits + P.FracPlaces);
    RoundedToZero = d.Digits.empty();
    const int exp10 = d.Digits.empty() ? 0 : d.Exp - intDigits;
    TDecimal m = d;
    m.Exp = d.Digits.empty() ? 0 : intDigits;
    intText = IntegerDigits(m);
    if (intText.empty()) intText = std::string(size_t(intDigits), '0');
    fracText = FractionDigits(m, P.FracPlaces);
    for (const auto& t : P.Tokens)
      if (t.K == TPicture::kExponent) expText = CharToString(Char(t.Ch)) + ExponentText(exp10, t.Sign, t.ExpDigits);
  } else {
    RoundDecimals(d, P.FracPlaces);
    RoundedToZero = d.Digits.empty();
    intText = IntegerDigits(d);
    if (int(intText.size()) < P.MinInt) intText.insert(0, size_t(P.MinInt) - intText.size(), '0');
    fracText = FractionDigits(d, P.FracPlaces);
  }
  while (int(fracText.size()) > P.MinFrac && fracText.back() == '0') fracText.pop_back();
  // A number always shows at least one digit ("#.##" gives "0" for zero, not an empty text).
  if (P.HasDigits() && intText.empty() && fracText.empty()) intText.assign(1, '0');

  // Integer digits as units, each carrying the thousands separator that follows it.
  std::vector<String> units;
  const String sep = CharToString(ThousandSeparator);
  for (size_t i = 0; i < intText.size(); ++i) {
    String u(1, intText[i]);
    const size_t after = intText.size() - i - 1;
    if (P.Grouped && !P.Scientific && after > 0 && after % 3 == 0) u += sep;
    units.push_back(u);
  }
  const int len = int(units.size());
  String out;
  int intSeen = 0, fracSeen = 0;
  for (const auto& t : P.Tokens) {
    switch (t.K) {
      case TPicture::kLiteral: out += t.Text; break;
      case TPicture::kPoint:
        if (P.IntPlaces == 0)
          for (const String& u : units) out += u;
        if (!fracText.empty()) AppendUtf8(out, DecimalSeparator);
        break;
      case TPicture::kExponent: out += expText; break;
      case TPicture::kDigit:
        if (t.InFraction) {
          if (fracSeen < int(fracText.size())) out += fracText[size_t(fracSeen)];
          ++fracSeen;
        } else {
          // The leftmost placeholder takes every digit the picture has no place for.
          const int fromRight = P.IntPlaces - 1 - intSeen;
          if (intSeen == 0)
            for (int k = 0; k < len - P.IntPlaces; ++k) out += units[size_t(k)];
          const int idx = len - 1 - fromRight;
          if (idx >= 0) out += units[size_t(idx)];
          ++intSeen;
        }
        break;
    }
  }
  return out;
}

// Splits at ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view F) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < F.size(); ++i) {
    const char c = F[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(F.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(F.substr(start));
  return out;
}

} // namespace

String FormatFloat(std::string_view Format, long double V) {
  if (!std::isfinite(V)) return NonFinite(V);
  if (Format.empty()) return FloatToStr(V);
  const auto sections = Sections(Format);
  const std::string_view positive = sections[0];
  const bool hasNegative = sections.size() > 1 && !sections[1].empty();
  const bool hasZero = sections.size() > 2 && !sections[2].empty();
  bool zero = false;
  if (V == 0) {
    const TPicture p = ParsePicture(hasZero ? sections[2] : positive);
    return ApplyPicture(p, 0, zero);
  }
  // Beyond 18 integer digits a picture would only spell out digits the value does not carry
  // (1e300 would fill 300 places), so such values print in the general format instead.
  if (std::fabs(V) >= 1e18L) return FloatToStr(V);
  const bool negative = V < 0;
  const std::string_view chosen = negative && hasNegative ? sections[1] : positive;
  String s = ApplyPicture(ParsePicture(chosen), V, zero);
  // A value that rounds to zero shows as zero: never "-0.00".
  if (zero) return ApplyPicture(ParsePicture(hasZero ? sections[2] : positive), 0, zero);
  if (negative && !hasNegative) s.insert(s.begin(), '-');
  return s;
}

} // namespace vcl
