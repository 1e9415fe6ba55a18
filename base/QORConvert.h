// Number, hexadecimal and IPv4 conversions and the small string helpers the edits use.
//
// Every routine reads the process-wide DecimalSeparator and ThousandSeparator and the library's
// switches QORBlankWhenZero and QORNumPosSign; callers swap those around a call (TQORFormatSaver)
// and never pass them. The "E" formatters honour both switches, the "C" forms insert the
// thousands separator every three digits, the "2" forms drop trailing zero decimals. Every
// formatter's output parses back with its parser under the same settings: Int2(C)EStr with
// Str2Int64, Float2* and SciFloat2* with Str2Float, Int2ZHex/Int2EHex with Hex2LWord,
// LWord2IPStr with IPStr2LWord. Empty text and a lone sign parse as 0.
//
// Choices where callers leave room:
// - A value whose shown text is zero ("0.00" for 0.001 with two decimals) counts as zero: it is
//   blank under QORBlankWhenZero and gets no sign ("-0.00" never appears).
// - Non-finite values format as "NAN", "INF" and "-INF"; the parsers do not accept them.
// - Scientific text is the mantissa, "E", the exponent's sign and at least two digits
//   ("1.50E+03").
// - Str2Float accepts one trailing "%" with blanks around it; thousands separators are removed
//   wherever they stand (unless the two separators are the same character), so deleting a digit
//   from a grouped text ("1,34.5" after "1,234.5") never makes it unreadable.
// - Str2Word saturates at 65535 and answers 0 for text that is not an unsigned number.
// - ValueMatch compares case-insensitively, with blanks around alternatives ignored.
#pragma once

#include "platform/rtl/String.h"

#include <cstdint>

namespace qor {

using vcl::String;

// ---- integers -----------------------------------------------------------------------------------

/// Decimal text: "-" for negatives, no grouping; '' for 0 under QORBlankWhenZero, "+" before
/// positives under QORNumPosSign.
String Int2EStr(int64_t V);
/// As Int2EStr with the ThousandSeparator every three digits.
String Int2CEStr(int64_t V);
/// Parses a signed integer (blanks around it, leading zeros and thousands separators allowed);
/// '' and a lone sign give 0; EConvertError for other text or a value outside 64 bits.
int64_t Str2Int64(std::string_view S);
/// An unsigned number up to 65535 (larger ones saturate); 0 for text that is not a number.
uint16_t Str2Word(std::string_view S);

// ---- floats -------------------------------------------------------------------------------------

/// Parses a decimal number with DecimalSeparator: sign, leading zeros, thousands separators,
/// exponent E/e and one trailing "%"; '' and a lone sign give 0; EConvertError otherwise.
long double Str2Float(std::string_view S);
/// Fixed notation with exactly Decimals decimals, no grouping; honours both switches.
String Float2EStr(long double X, int Decimals);
/// As Float2EStr without trailing zero decimals (2.5000 -> "2.5", 3.000 -> "3").
String Float2EStr2(long double X, int Decimals);
/// As Float2EStr with thousands separators.
String Float2CEStr(long double X, int Decimals);
/// As Float2EStr2 with thousands separators.
String Float2CEStr2(long double X, int Decimals);
/// Scientific notation with Decimals mantissa decimals ("1.50E+03"); honours both switches.
String SciFloat2EStr(long double X, int Decimals);
/// As SciFloat2EStr without trailing zero mantissa decimals ("1.5E+03").
String SciFloat2EStr2(long double X, int Decimals);

// ---- hexadecimal and IPv4 -----------------------------------------------------------------------

/// Parses up to eight hex digits (either case, leading zeros allowed); '' and a lone sign give
/// 0; EConvertError otherwise.
uint32_t Hex2LWord(std::string_view S);
/// Upper-case hex padded with zeros to Width (255, 8 -> "000000FF").
String Int2ZHex(uint32_t V, int Width);
/// Upper-case hex without padding; '' for 0 under QORBlankWhenZero.
String Int2EHex(uint32_t V);
/// Parses a dotted quad "a.b.c.d" (first octet most significant, each 0..255); '' and a lone
/// sign give 0.
/// Other text raises EConvertError while QORRaiseIPError is set and gives 0 otherwise.
uint32_t IPStr2LWord(std::string_view S);
/// "a.b.c.d"; '' for 0 under QORBlankWhenZero.
String LWord2IPStr(uint32_t V);

// ---- string helpers (positions and lengths count characters) ------------------------------------

/// S padded on the left with Ch up to Len characters (S itself when it is as long or longer).
String PadChLeftStr(std::string_view S, vcl::Char Ch, int Len);
/// The first N characters of S.
String LeftStr(std::string_view S, int N);
/// The characters of S after 1-based position P (all of S for P <= 0).
String RightAfterStr(std::string_view S, int P);
/// 1-based position of the first Ch in S, 0 when absent.
int QORPosCh(vcl::Char Ch, std::string_view S);
/// S without any ThousandSeparator.
String StripThousandSeparators(std::string_view S);
/// Proper case: a letter that starts a word is upper case, the others lower case ("jean-luc
/// o'neil" -> "Jean-Luc O'neil"); a word starts after anything but a letter, digit or apostrophe.
String QORProperStr(std::string_view S);
/// True when Text equals one of the Sep-separated alternatives of List (case-insensitive,
/// blanks around alternatives ignored).
bool ValueMatch(std::string_view List, std::string_view Text, vcl::Char Sep = U';');
/// The alternative at 1-based Pos of the Sep-separated List, trimmed; '' when there is none.
String ExtractValue(std::string_view List, int Pos, vcl::Char Sep = U';');

} // namespace qor
