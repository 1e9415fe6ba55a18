// Currency arithmetic and text conversion on the 64-bit count of ten-thousandths.
//
// Every rounding here is decided on exact integers: a long double is split into its 64-bit
// mantissa and binary exponent, so a tie is a tie only when the binary value really lies halfway
// (0.03125 is one, 0.00005 is not: its nearest long double lies slightly off the half). Products
// and quotients use 128-bit intermediates so no digit is lost before the final rounding.
#include "platform/rtl/Currency.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cmath>
#include <limits>

namespace vcl {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr uint64_t kMaxMagnitudePos = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
constexpr uint64_t kMaxMagnitudeNeg = kMaxMagnitudePos + 1;   // |INT64_MIN|

[[noreturn]] void Overflow(const char* What) {
  throw EConvertError(std::string("Currency overflow in ") + What);
}

// Q = N / D rounded to nearest, ties to even (N, D magnitudes; D > 0).
u128 DivRoundEven(u128 N, u128 D) {
  u128 q = N / D;
  const u128 r = N % D;
  const u128 twice = r * 2;   // r < D <= 2^127 fits
  if (twice > D || (twice == D && (q & 1) != 0)) ++q;
  return q;
}

// Signs the magnitude, raising when it does not fit an int64.
int64_t FromMagnitude(u128 Mag, bool Negative, const char* What) {
  if (Negative) {
    if (Mag > kMaxMagnitudeNeg) Overflow(What);
    return Mag == kMaxMagnitudeNeg ? std::numeric_limits<int64_t>::min()
                                   : -static_cast<int64_t>(static_cast<uint64_t>(Mag));
  }
  if (Mag > kMaxMagnitudePos) Overflow(What);
  return static_cast<int64_t>(static_cast<uint64_t>(Mag));
}

u128 Magnitude(int64_t V) {
  return V < 0 ? static_cast<u128>(-(V + 1)) + 1 : static_cast<u128>(V);
}

} // namespace

Currency Currency::FromExtended(long double Amount) {
  if (!std::isfinite(Amount)) throw EConvertError("Cannot convert a non-finite number to Currency");
  if (Amount == 0) return Currency();
  const bool negative = Amount < 0;
  int exp = 0;
  const long double frac = std::frexp(std::fabs(Amount), &exp);   // [0.5, 1)
  // The x87 format has a 64-bit mantissa, so this scaling is exact; for narrower long doubles
  // the low bits are simply zero.
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(frac, 64));
  const int shift = 64 - exp;   // |Amount| = mantissa * 2^-shift
  if (shift <= 0) Overflow("conversion");   // |Amount| >= 2^63, far out of range
  const u128 scaled = static_cast<u128>(mantissa) * 10000u;   // < 2^78
  u128 q;
  if (shift >= 80) {
    q = 0;   // below a quarter of a ten-thousandth: scaled < 2^78 <= half of 2^shift
  } else {
    const u128 one = static_cast<u128>(1) << shift;
    const u128 half = one >> 1;
    q = scaled >> shift;
    const u128 r = scaled & (one - 1);
    if (r > half || (r == half && (q & 1) != 0)) ++q;
  }
  return FromRaw(FromMagnitude(q, negative, "conversion"));
}

Currency Currency::FromInt(int64_t Units) {
  int64_t raw = 0;
  if (__builtin_mul_overflow(Units, int64_t(10000), &raw)) Overflow("conversion");
  return FromRaw(raw);
}

Currency Currency::operator+(Currency o) const {
  int64_t r = 0;
  if (__builtin_add_overflow(FValue, o.FValue, &r)) Overflow("addition");
  return FromRaw(r);
}

Currency Currency::operator-(Currency o) const {
  int64_t r = 0;
  if (__builtin_sub_overflow(FValue, o.FValue, &r)) Overflow("subtraction");
  return FromRaw(r);
}

Currency Currency::operator-() const {
  if (FValue == std::numeric_limits<int64_t>::min()) Overflow("negation");
  return FromRaw(-FValue);
}

Currency Currency::operator*(Currency o) const {
  // (a / 10^4) * (b / 10^4) = (a * b / 10^4) / 10^4: one division of the exact 128-bit product.
  const bool negative = (FValue < 0) != (o.FValue < 0);
  const u128 product = Magnitude(FValue) * Magnitude(o.FValue);   // < 2^126
  return FromRaw(FromMagnitude(DivRoundEven(product, 10000u), negative, "multiplication"));
}

Currency Currency::operator/(Currency o) const {
  if (o.FValue == 0) throw EMathError("Currency division by zero");
  const bool negative = (FValue < 0) != (o.FValue < 0);
  const u128 numerator = Magnitude(FValue) * 10000u;   // < 2^78
  return FromRaw(FromMagnitude(DivRoundEven(numerator, Magnitude(o.FValue)), negative, "division"));
}

String CurrToStr(Currency V) {
  const int64_t raw = V.Raw();
  const u128 mag = Magnitude(raw);
  const uint64_t units = static_cast<uint64_t>(mag / 10000u);
  unsigned frac = static_cast<unsigned>(mag % 10000u);
  String s;
  if (raw < 0) s += '-';
  s += std::to_string(units);
  if (frac != 0) {
    AppendUtf8(s, DecimalSeparator);
    char digits[5] = {char('0' + frac / 1000), char('0' + frac / 100 % 10), char('0' + frac / 10 % 10),
                      char('0' + frac % 10), 0};
    size_t n = 4;
    while (digits[n - 1] == '0') --n;
    s.append(digits, n);
  }
  return s;
}

bool TryStrToCurr(std::string_view S, Currency& Result) {
  const String text = Trim(S);
  const String sep = CharToString(DecimalSeparator);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  u128 units = 0;
  int intDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    units = units * 10 + unsigned(text[i++] - '0');
    if (units > kMaxMagnitudeNeg) return false;   // far beyond any Currency
    ++intDigits;
  }
  // Up to four fraction digits are exact; the rest only decide the rounding.
  unsigned frac = 0;
  int fracDigits = 0;
  int roundDigit = -1;      // the fifth fraction digit
  bool beyondNonZero = false;
  if (text.compare(i, sep.size(), sep) == 0) {
    i += sep.size();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      const int d = text[i++] - '0';
      if (fracDigits < 4) frac = frac * 10 + unsigned(d);
      else if (fracDigits == 4) roundDigit = d;
      else if (d != 0) beyondNonZero = true;
      ++fracDigits;
    }
  }
  if (i != text.size() || intDigits + fracDigits == 0) return false;
  for (int k = fracDigits; k < 4; ++k) frac *= 10;
  u128 mag = units * 10000u + frac;
  if (roundDigit > 5 || (roundDigit == 5 && (beyondNonZero || (mag & 1) != 0))) ++mag;
  if (mag > (negative ? kMaxMagnitudeNeg : kMaxMagnitudePos)) return false;
  Result = Currency::FromRaw(FromMagnitude(mag, negative, "conversion"));
  return true;
}

Currency StrToCurr(std::string_view S) {
  Currency c;
  if (!TryStrToCurr(S, c))
    throw EConvertError(QuotedValue(S) + " is not a valid floating point value");
  return c;
}

} // namespace vcl
