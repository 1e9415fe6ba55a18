// Mixed fractions: construction, text, conversion from and to floats, and exact arithmetic.
//
// A TQORMixedFraction made by these routines is always in lowest terms with a proper fraction
// part (see its invariant in QORTypes.h), so the arithmetic results are reduced already ("1/2 +
// 1/4" is 3/4); FractionReduce normalises a record filled in by hand. Arithmetic is exact:
// intermediate products use 128 bits, and a result that does not fit 64-bit parts raises
// EMathError, as does a zero denominator or a division by zero.
//
// Text forms: "0", "5", "3/4", "1 3/4", "-1 3/4", "-3/4". Str2MixedFraction also reads an
// improper fraction ("7/4"), blanks around "/", a sign separated by blanks and thousands
// separators in the numbers; '' and a lone sign give 0; other text raises EConvertError.
#pragma once

#include "base/QORTypes.h"

namespace qor {

/// Numerator / Denominator in lowest terms; EMathError for a zero denominator.
TQORMixedFraction MakeMixedFraction(int64_t Numerator, int64_t Denominator);
/// The fraction's text ("0" for zero).
String Fraction2Str(const TQORMixedFraction& F);
/// Parses "1 3/4", "3/4", "-2", ...; see the file comment.
TQORMixedFraction Str2MixedFraction(std::string_view S);
/// The simplest fraction (smallest denominator) within half a unit of the Precision-th decimal
/// of X (0.1, 9 -> 1/10; 0.333333333, 9 -> 1/3). EConvertError for a non-finite X or one whose
/// whole part does not fit 64 bits.
TQORMixedFraction Float2MixedFraction(long double X, int Precision);
/// The fraction's value.
long double Fraction2Float(const TQORMixedFraction& F);
/// True when both fractions have the same value.
bool SameFraction(const TQORMixedFraction& A, const TQORMixedFraction& B);
bool ZeroFraction(const TQORMixedFraction& F);
/// True for a value below zero.
bool NegativeFraction(const TQORMixedFraction& F);
TQORMixedFraction FractionAdd(const TQORMixedFraction& A, const TQORMixedFraction& B);
TQORMixedFraction FractionSubtract(const TQORMixedFraction& A, const TQORMixedFraction& B);
TQORMixedFraction FractionMultiply(const TQORMixedFraction& A, const TQORMixedFraction& B);
/// A / B; EMathError when B is zero.
TQORMixedFraction FractionDivide(const TQORMixedFraction& A, const TQORMixedFraction& B);
/// 1 / F; EMathError when F is zero.
TQORMixedFraction FractionInvert(const TQORMixedFraction& F);
/// F in lowest terms with a proper fraction part and the sign in Sign (for records made by hand:
/// negative parts are folded into the sign, a numerator above the denominator into the whole).
TQORMixedFraction FractionReduce(const TQORMixedFraction& F);

} // namespace qor
