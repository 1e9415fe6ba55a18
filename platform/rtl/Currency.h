// Currency: a 64-bit count of ten-thousandths with exact arithmetic.
//
// Conversions from floating point and the rounding of products and quotients round ties to even,
// as the platform does; values outside the 64-bit range raise EConvertError.
#pragma once

#include "platform/rtl/String.h"

#include <compare>
#include <cstdint>

namespace vcl {

class Currency {
public:
  constexpr Currency() = default;
  /// From a count of ten-thousandths.
  static constexpr Currency FromRaw(int64_t TenThousandths) {
    Currency c;
    c.FValue = TenThousandths;
    return c;
  }
  /// From an amount in units, rounded to four decimals, ties to even.
  static Currency FromExtended(long double Amount);
  static Currency FromInt(int64_t Units);

  constexpr int64_t Raw() const { return FValue; }
  long double ToExtended() const { return static_cast<long double>(FValue) / 10000.0L; }
  double ToDouble() const { return static_cast<double>(ToExtended()); }

  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const;
  /// Products and quotients round to four decimals, ties to even.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;   // EMathError on division by zero
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  constexpr auto operator<=>(const Currency&) const = default;

private:
  int64_t FValue = 0;
};

/// Text with DecimalSeparator and up to four decimals, trailing zeros dropped ("12.5").
String CurrToStr(Currency V);
/// Parses a plain decimal number (sign, DecimalSeparator, up to four decimals after rounding);
/// EConvertError otherwise.
Currency StrToCurr(std::string_view S);
bool TryStrToCurr(std::string_view S, Currency& Result);

} // namespace vcl
