// Complex numbers in rectangular form: modulus, argument, polar construction, arithmetic and
// three text forms.
//
// Text forms (numbers as Float2EStr writes them with the separators in force, but without the
// blank-when-zero and plus-sign switches, which make no sense inside a pair):
//   Complex2XYStr     "3.00 + 4.00i", "3.00 - 4.00i"
//   Complex2PairStr   "(3.00, 4.00)"
//   Complex2PolarStr  "(5.00, 0.93)": modulus and argument in radians
// When the decimal separator is a comma the pair separator is "; " so the pair stays readable.
// ComplexEqual compares exactly: a setter that skips equal values must never drop a change.
#pragma once

#include "base/QORTypes.h"

namespace qor {

/// The modulus (3 + 4i -> 5), without intermediate overflow.
long double ComplexAbs(const TQORComplex& Z);
/// The argument in radians, in (-pi, pi]; 0 for zero.
long double ComplexAmp(const TQORComplex& Z);
/// The number of modulus Modulus and argument Argument (radians).
TQORComplex Polar2Complex(long double Modulus, long double Argument);
bool ComplexEqual(const TQORComplex& A, const TQORComplex& B);
TQORComplex ComplexAdd(const TQORComplex& A, const TQORComplex& B);
TQORComplex ComplexSubtract(const TQORComplex& A, const TQORComplex& B);
TQORComplex ComplexMultiply(const TQORComplex& A, const TQORComplex& B);
/// A / B; EMathError when B is zero.
TQORComplex ComplexDivide(const TQORComplex& A, const TQORComplex& B);
TQORComplex ComplexConjugate(const TQORComplex& Z);
String Complex2XYStr(const TQORComplex& Z, int Decimals);
String Complex2PairStr(const TQORComplex& Z, int Decimals);
String Complex2PolarStr(const TQORComplex& Z, int Decimals);

} // namespace qor
