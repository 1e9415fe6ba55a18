// Mixed fractions: exact arithmetic over 128-bit improper fractions.
#include "base/QORFractions.h"

#include "base/QORNumberText.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <vector>

namespace qor {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// An improper fraction N / D with D > 0.
struct TImproper {
  Int128 N;
  Int128 D;
};

[[noreturn]] void TooLarge() { throw vcl::EMathError("The fraction is too large"); }

UInt128 Abs128(Int128 V) { return V < 0 ? UInt128(0) - UInt128(V) : UInt128(V); }

UInt128 Gcd(UInt128 A, UInt128 B) {
  while (B != 0) {
    const UInt128 t = A % B;
    A = B;
    B = t;
  }
  return A;
}

Int128 Mul(Int128 A, Int128 B) {
  Int128 r;
  if (__builtin_mul_overflow(A, B, &r)) TooLarge();
  return r;
}

Int128 Add(Int128 A, Int128 B) {
  Int128 r;
  if (__builtin_add_overflow(A, B, &r)) TooLarge();
  return r;
}

TImproper ToImproper(const TQORMixedFraction& F) {
  if (F.Denominator == 0) throw vcl::EMathError("The denominator of a fraction must not be zero");
  Int128 n = Add(Mul(F.Whole, F.Denominator), F.Numerator);
  Int128 d = F.Denominator;
  if (F.Sign < 0) n = -n;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return {n, d};
}

TQORMixedFraction FromImproper(TImproper F) {
  if (F.D == 0) throw vcl::EMathError("The denominator of a fraction must not be zero");
  if (F.D < 0) {
    F.N = -F.N;
    F.D = -F.D;
  }
  const UInt128 mag = Abs128(F.N);
  UInt128 den = UInt128(F.D);
  const UInt128 g = Gcd(mag, den);
  const UInt128 n = g ? mag / g : 0;
  den = g ? den / g : 1;
  const UInt128 whole = n / den, num = n % den;
  const UInt128 limit = UInt128(INT64_MAX);
  if (whole > limit || den > limit) TooLarge();
  TQORMixedFraction r;
  r.Sign = (F.N < 0 && n != 0) ? -1 : 1;
  r.Whole = static_cast<int64_t>(whole);
  r.Numerator = static_cast<int64_t>(num);
  r.Denominator = static_cast<int64_t>(den);
  return r;
}

std::string_view TrimView(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

[[noreturn]] void Invalid(std::string_view S) {
  throw vcl::EConvertError(vcl::QuotedValue(S) + " is not a valid fraction");
}

// Unsigned decimal digits (thousands separators allowed); false for anything else.
bool ParseUnsigned(std::string_view Token, int64_t& Out) {
  String a;
  if (Token.empty() || !numtext::DelocaliseNumber(Token, a, false) || a.empty()) return false;
  uint64_t v = 0;
  for (char c : a) {
    if (c < '0' || c > '9') return false;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (uint64_t(INT64_MAX) - d) / 10) return false;
    v = v * 10 + d;
  }
  Out = static_cast<int64_t>(v);
  return true;
}

String Digits(int64_t V) { return std::to_string(V); }

} // namespace

TQORMixedFraction MakeMixedFraction(int64_t Numerator, int64_t Denominator) {
  return FromImproper({Numerator, Denominator});
}

String Fraction2Str(const TQORMixedFraction& F) {
  const TQORMixedFraction r = FractionReduce(F);
  if (ZeroFraction(r)) return "0";
  String s = r.Sign < 0 ? "-" : "";
  if (r.Whole != 0) {
    s += Digits(r.Whole);
    if (r.Numerator != 0) s += " ";
  }
  if (r.Numerator != 0) s += Digits(r.Numerator) + "/" + Digits(r.Denominator);
  return s;
}

TQORMixedFraction Str2MixedFraction(std::string_view S) {
  std::string_view t = TrimView(S);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t = TrimView(t.substr(1));
  }
  if (t.empty()) return MakeMixedFraction(0, 1);
  // Blanks around the slash belong to the fraction; other blanks separate the whole part.
  String compact;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ' || t[i] == '\t') {
      size_t j = i;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      const bool nextSlash = j < t.size() && t[j] == '/';
      const bool prevSlash = !compact.empty() && compact.back() == '/';
      if (!nextSlash && !prevSlash) compact += ' ';
      i = j - 1;
    } else {
      compact += t[i];
    }
  }
  std::vector<std::string_view> tokens;
  std::string_view rest = compact;
  while (!rest.empty()) {
    const size_t sp = rest.find(' ');
    tokens.push_back(rest.substr(0, sp));
    if (sp == std::string_view::npos) break;
    rest = rest.substr(sp + 1);
  }
  if (tokens.empty() || tokens.size() > 2) Invalid(S);
  int64_t whole = 0, num = 0, den = 1;
  std::string_view frac = tokens.back();
  if (tokens.size() == 2) {
    if (!ParseUnsigned(tokens[0], whole) || frac.find('/') == std::string_view::npos) Invalid(S);
  }
  const size_t slash = frac.find('/');
  if (slash == std::string_view::npos) {
    if (!ParseUnsigned(frac, num)) Invalid(S);
  } else {
    if (!ParseUnsigned(frac.substr(0, slash), num) || !ParseUnsigned(frac.substr(slash + 1), den)) Invalid(S);
    if (den == 0) Invalid(S);
  }
  TQORMixedFraction raw;
  raw.Sign = negative ? -1 : 1;
  raw.Whole = whole;
  raw.Numerator = num;
  raw.Denominator = den;
  try {
    return FractionReduce(raw);
  } catch (const vcl::EMathError&) {
    Invalid(S);
  }
}

TQORMixedFraction Float2MixedFraction(long double X, int Precision) {
  if (!std::isfinite(X)) throw vcl::EConvertError("A fraction cannot hold a value that is not finite");
  const long double a = std::fabs(X);
  if (a >= 9.2e18L) throw vcl::EConvertError("The value is too large for a fraction");
  if (Precision < 0) Precision = 0;
  if (Precision > 30) Precision = 30;
  const long double tol = 0.5L * std::pow(10.0L, -static_cast<long double>(Precision));
  long double wholePart = std::floor(a);
  const long double f = a - wholePart;
  int64_t num = 0, den = 1;
  auto within = [&](long double h, long double k) { return std::fabs(f * k - h) <= tol * k; };
  if (within(1, 1) && !within(0, 1)) {
    num = 1;
  } else if (!within(0, 1)) {
    // Continued fraction of f: the first convergent within the tolerance, then the smallest
    // semiconvergent of that step that still is: the simplest fraction within the tolerance.
    constexpr long double maxDen = 1e18L;
    long double h2 = 0, h1 = 1, k2 = 1, k1 = 0;   // convergents n-2 and n-1
    long double x = f;
    bool found = false;
    for (int step = 0; step < 100 && !found; ++step) {
      const long double ai = std::floor(x);
      const long double h = ai * h1 + h2, k = ai * k1 + k2;
      if (k > maxDen) break;
      if (within(h, k)) {
        long double lo = 1, hi = ai;   // smallest j with (j*h1 + h2) / (j*k1 + k2) within
        while (lo < hi) {
          const long double mid = std::floor((lo + hi) / 2);
          if (within(mid * h1 + h2, mid * k1 + k2)) hi = mid;
          else lo = mid + 1;
        }
        num = static_cast<int64_t>(lo * h1 + h2);
        den = static_cast<int64_t>(lo * k1 + k2);
        found = true;
        break;
      }
      h2 = h1;
      h1 = h;
      k2 = k1;
      k1 = k;
      num = static_cast<int64_t>(h);
      den = static_cast<int64_t>(k);
      const long double r = x - ai;
      if (r == 0) break;
      x = 1 / r;
    }
  }
  const Int128 whole = static_cast<Int128>(static_cast<int64_t>(wholePart));
  TImproper imp{Add(Mul(whole, den), num), den};
  if (X < 0) imp.N = -imp.N;
  return FromImproper(imp);
}

long double Fraction2Float(const TQORMixedFraction& F) {
  if (F.Denominator == 0) throw vcl::EMathError("The denominator of a fraction must not be zero");
  const long double v = static_cast<long double>(F.Whole) +
                        static_cast<long double>(F.Numerator) / static_cast<long double>(F.Denominator);
  return F.Sign < 0 ? -v : v;
}

bool SameFraction(const TQORMixedFraction& A, const TQORMixedFraction& B) {
  const TQORMixedFraction a = FractionReduce(A), b = FractionReduce(B);
  return a.Sign == b.Sign && a.Whole == b.Whole && a.Numerator == b.Numerator && a.Denominator == b.Denominator;
}

bool ZeroFraction(const TQORMixedFraction& F) { return ToImproper(F).N == 0; }

bool NegativeFraction(const TQORMixedFraction& F) { return ToImproper(F).N < 0; }

TQORMixedFraction FractionAdd(const TQORMixedFraction& A, const TQORMixedFraction& B) {
  const TImproper a = ToImproper(A), b = ToImproper(B);
  return FromImproper({Add(Mul(a.N, b.D), Mul(b.N, a.D)), Mul(a.D, b.D)});
}

TQORMixedFraction FractionSubtract(const TQORMixedFraction& A, const TQORMixedFraction& B) {
  const TImproper a = ToImproper(A), b = ToImproper(B);
  return FromImproper({Add(Mul(a.N, b.D), -Mul(b.N, a.D)), Mul(a.D, b.D)});
}

TQORMixedFraction FractionMultiply(const TQORMixedFraction& A, const TQORMixedFraction& B) {
  const TImproper a = ToImproper(A), b = ToImproper(B);
  return FromImproper({Mul(a.N, b.N), Mul(a.D, b.D)});
}

TQORMixedFraction FractionDivide(const TQORMixedFraction& A, const TQORMixedFraction& B) {
  const TImproper a = ToImproper(A), b = ToImproper(B);
  if (b.N == 0) throw vcl::EMathError("Division of a fraction by zero");
  return FromImproper({Mul(a.N, b.D), Mul(a.D, b.N)});
}

TQORMixedFraction FractionInvert(const TQORMixedFraction& F) {
  const TImproper f = ToImproper(F);
  if (f.N == 0) throw vcl::EMathError("Zero has no inverse");
  return FromImproper({f.D, f.N});
}

TQORMixedFraction FractionReduce(const TQORMixedFraction& F) { return FromImproper(ToImproper(F)); }

} // namespace qor
