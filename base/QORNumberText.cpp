// Fixed and scientific digit generation (std::to_chars for values that are doubles, snprintf for
// the rest) and a locale-independent reader.
#include "base/QORNumberText.h"

#include "platform/rtl/Locale.h"

#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace qor::numtext {

namespace {

String Printf(const char* Fmt, int Decimals, long double X) {
  char buf[256];
  const int n = std::snprintf(buf, sizeof buf, Fmt, Decimals, X);
  if (n >= 0 && n < static_cast<int>(sizeof buf)) return String(buf, static_cast<size_t>(n));
  String big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), Fmt, Decimals, X);
  big.resize(static_cast<size_t>(n));
  return big;
}

int ClampDecimals(int D) { return D < 0 ? 0 : (D > 255 ? 255 : D); }

// printf's text of a long double that holds a double exactly, through std::to_chars: the same
// exact decimal expansion rounded the same way (ties to even), without printf's multi-precision
// arithmetic. Empty when X is not such a value or the text would not fit.
String ExactDoubleDigits(long double X, int Decimals, std::chars_format Format) {
  const double d = static_cast<double>(X);
  if (static_cast<long double>(d) != X || !std::isfinite(d) || Decimals > 64) return String();
  char buf[400];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, d, Format, Decimals);
  if (r.ec != std::errc()) return String();
  return String(buf, r.ptr);
}

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

} // namespace

String FixedDigits(long double X, int Decimals) {
  const int d = ClampDecimals(Decimals);
  const long double a = std::fabs(X);
  // printf breaks exact ties to even; shown numbers round half away from zero (0.125 -> "0.13").
  // A binary value is a tie at d decimals exactly when a * 2^(d+1) is an odd integer. Such a
  // value has an exact text with d + 1 decimals ending in 5: drop the 5 and carry by hand.
  if (d < 64 && std::isfinite(a)) {
    const long double y = std::ldexp(a, d + 1);
    const uint64_t k = y < 0x1p64L ? static_cast<uint64_t>(y) : 0;
    if ((k & 1) && static_cast<long double>(k) == y) {
      String s = Printf("%.*Lf", d + 1, a);
      s.pop_back();                       // the 5
      if (!s.empty() && s.back() == '.') s.pop_back();
      size_t i = s.size();
      while (i-- > 0) {
        if (s[i] == '.') continue;
        if (s[i] != '9') {
          ++s[i];
          return s;
        }
        s[i] = '0';
      }
      return "1" + s;
    }
  }
  if (String fast = ExactDoubleDigits(a, d, std::chars_format::fixed); !fast.empty()) return fast;
  return Printf("%.*Lf", d, a);
}

String SciDigits(long double X, int Decimals) {
  // printf gives "1.50e+03": the same layout with an upper-case E.
  const int d = ClampDecimals(Decimals);
  String s = ExactDoubleDigits(std::fabs(X), d, std::chars_format::scientific);
  if (s.empty()) s = Printf("%.*Le", d, std::fabs(X));
  const size_t e = s.find('e');
  if (e != String::npos) s[e] = 'E';
  return s;
}

bool IsZeroDigits(std::string_view Digits) {
  for (char c : Digits) {
    if (c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

String TrimZeroDecimals(std::string_view Digits) {
  const size_t e = Digits.find('E');
  std::string_view mant = Digits.substr(0, e);
  const std::string_view exp = e == std::string_view::npos ? std::string_view() : Digits.substr(e);
  if (mant.find('.') != std::string_view::npos) {
    while (!mant.empty() && mant.back() == '0') mant.remove_suffix(1);
    if (!mant.empty() && mant.back() == '.') mant.remove_suffix(1);
  }
  String out(mant);
  out += exp;
  return out;
}

String SepText(vcl::Char C) { return vcl::CharToString(C); }

String Localise(std::string_view Digits, bool Group) {
  const size_t point = Digits.find('.');
  const size_t e = Digits.find('E');
  const size_t intEnd = point != std::string_view::npos ? point : (e != std::string_view::npos ? e : Digits.size());
  String out;
  out.reserve(Digits.size() + Digits.size() / 3 + 8);
  if (Group && vcl::ThousandSeparator != 0 && intEnd > 3) {
    const String thou = SepText(vcl::ThousandSeparator);
    const size_t lead = intEnd % 3 == 0 ? 3 : intEnd % 3;
    out.append(Digits.substr(0, lead));
    for (size_t i = lead; i < intEnd; i += 3) {
      out += thou;
      out.append(Digits.substr(i, 3));
    }
  } else {
    out.append(Digits.substr(0, intEnd));
  }
  if (point != std::string_view::npos) {
    out += SepText(vcl::DecimalSeparator);
    out.append(Digits.substr(point + 1));
  } else if (intEnd < Digits.size()) {
    out.append(Digits.substr(intEnd));
  }
  return out;
}

String NonFiniteText(long double X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

bool DelocaliseNumber(std::string_view S, String& Out, bool AllowDecimal) {
  const vcl::Char dec = vcl::DecimalSeparator;
  const vcl::Char thou = vcl::ThousandSeparator;
  const bool stripThousands = thou != 0 && thou != dec;
  Out.clear();
  Out.reserve(S.size());
  size_t i = 0;
  while (i < S.size()) {
    const unsigned char b = static_cast<unsigned char>(S[i]);
    vcl::Char c;
    if (b < 0x80) {
      c = b;
      ++i;
    } else {
      c = vcl::DecodeUtf8(S, i);
    }
    if (c == dec) {
      if (!AllowDecimal) return false;
      Out += '.';
    } else if (stripThousands && c == thou) {
      continue;
    } else if (c == '.' || c >= 0x80) {
      return false;
    } else {
      Out += static_cast<char>(c);
    }
  }
  return true;
}

namespace {

// A plain decimal of at most 19 digits and 27 decimals, without exponent: its digits are an exact
// 64-bit integer and the power of ten is exact in long double, so one division, rounded once,
// gives the correctly rounded value strtold gives, without strtold's cost.
bool ReadShortDecimal(std::string_view Ascii, long double& Result) {
  static constexpr long double Pow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                          1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                          1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                          1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  size_t i = 0;
  const bool negative = !Ascii.empty() && Ascii[0] == '-';
  if (!Ascii.empty() && (Ascii[0] == '+' || Ascii[0] == '-')) ++i;
  uint64_t m = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < Ascii.size(); ++i) {
    const char c = Ascii[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (++digits > 19) return false;
    m = m * 10 + static_cast<uint64_t>(c - '0');
    if (point) ++decimals;
  }
  if (decimals > 27) return false;
  const long double v = static_cast<long double>(m) / Pow10[decimals];
  Result = negative ? -v : v;
  return true;
}

} // namespace

bool ReadAsciiNumber(std::string_view Ascii, long double& Result) {
  // Validate the shape first: strtold would also take hex floats, "inf" and "nan".
  size_t i = 0;
  const size_t n = Ascii.size();
  if (i < n && (Ascii[i] == '+' || Ascii[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && Ascii[i] >= '0' && Ascii[i] <= '9') ++i, ++digits;
  if (i < n && Ascii[i] == '.') {
    ++i;
    while (i < n && Ascii[i] >= '0' && Ascii[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (Ascii[i] == 'E' || Ascii[i] == 'e')) {
    ++i;
    if (i < n && (Ascii[i] == '+' || Ascii[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && Ascii[i] >= '0' && Ascii[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  if (ReadShortDecimal(Ascii, Result)) return true;
  char buf[128];
  String heap;
  const char* text;
  if (n < sizeof buf) {
    Ascii.copy(buf, n);
    buf[n] = '\0';
    text = buf;
  } else {
    heap.assign(Ascii);
    text = heap.c_str();
  }
  errno = 0;
  char* end = nullptr;
  const long double v = strtold_l(text, &end, CLocale());
  if (end != text + n) return false;
  if (errno == ERANGE && std::isinf(v)) return false;   // underflow to 0 or a denormal is fine
  Result = v;
  return true;
}

} // namespace qor::numtext
