// Number conversions of the platform: IntToStr, StrToInt, FloatToStr, StrToFloat, FormatFloat.
//
// They read DecimalSeparator and ThousandSeparator from the locale settings. The parsers raise
// EConvertError with a message that quotes the text ("'abc' is not a valid integer value").
#pragma once

#include "platform/rtl/String.h"

#include <cstdint>

namespace vcl {

String IntToStr(int64_t V);
String IntToHex(uint64_t V, int Digits);
int StrToInt(std::string_view S);             // 32-bit; out of range raises
int64_t StrToInt64(std::string_view S);
bool TryStrToInt(std::string_view S, int& Result);
bool TryStrToInt64(std::string_view S, int64_t& Result);
int StrToIntDef(std::string_view S, int Default);

/// The platform's general format with 15 significant digits and DecimalSeparator: "0.1" for
/// 0.1, "0.333333333333333" for 1/3, so a double of up to 15 significant digits reads back to
/// the same double; "1E20" / "1.5E-7" above 15 integer digits or below 0.00001.
String FloatToStr(long double V);
long double StrToFloat(std::string_view S);   // sign, DecimalSeparator, exponent; no grouping
bool TryStrToFloat(std::string_view S, long double& Result);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
/// The platform's FloatToStrF (ffNumber groups thousands; ffCurrency uses the currency settings).
String FloatToStrF(long double V, TFloatFormat Format, int Precision, int Digits);
/// FormatFloat with the picture characters 0 # . , E+ E- e+ e- "literal" 'literal' and up to three
/// ";"-separated sections (positive;negative;zero).
String FormatFloat(std::string_view Format, long double V);

} // namespace vcl
