// Internal helpers shared by the number and currency formatters: fixed-point digits of a
// magnitude, thousands grouping and separator substitution, and the C-locale number reader.
// Not part of the library's public surface.
#pragma once

#include "platform/rtl/String.h"

#include <string_view>

namespace qor::numtext {

using vcl::String;

/// Plain ASCII fixed-point digits of |X| with Decimals decimals and '.' as the point
/// ("1234.50"); X must be finite.
String FixedDigits(long double X, int Decimals);
/// Scientific digits of |X|: mantissa with Decimals decimals, 'E', sign, >= 2 exponent digits.
String SciDigits(long double X, int Decimals);
/// True when the ASCII digits are all zero ("0.000").
bool IsZeroDigits(std::string_view Digits);
/// Drops trailing zero decimals and a bare point ("2.500" -> "2.5", "3.000" -> "3"); the
/// mantissa of scientific digits is trimmed the same way.
String TrimZeroDecimals(std::string_view Digits);
/// ASCII digits in the separators in force: '.' becomes DecimalSeparator, and with Group the
/// integer part gets ThousandSeparator every three digits.
String Localise(std::string_view Digits, bool Group);
/// UTF-8 form of a separator character.
String SepText(vcl::Char C);
/// The text of a non-finite value ("NAN", "INF", "-INF").
String NonFiniteText(long double X);
/// Localised number text to the ASCII form ReadAsciiNumber reads: DecimalSeparator becomes '.'
/// (false when AllowDecimal is off), thousands separators vanish; any other non-ASCII character,
/// or a '.' that is not the decimal separator, makes the text invalid (false).
bool DelocaliseNumber(std::string_view S, String& Out, bool AllowDecimal);
/// Reads ASCII number text ([sign] digits [. digits] [E [sign] digits]) in the C locale,
/// whatever the process locale is. False for anything else or an overflow.
bool ReadAsciiNumber(std::string_view Ascii, long double& Result);

} // namespace qor::numtext
