// Complex arithmetic in long double and the text forms.
#include "base/QORComplex.h"

#include "base/QORNumberText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <cmath>

namespace qor {

namespace {

// Fixed text of X with the separators in force and a "-" only for a value shown as non-zero.
String Plain(long double X, int Decimals) {
  if (!std::isfinite(X)) return numtext::NonFiniteText(X);
  const String d = numtext::FixedDigits(X, Decimals);
  String s = (X < 0 && !numtext::IsZeroDigits(d)) ? "-" : "";
  return s + numtext::Localise(d, false);
}

const char* PairSeparator() { return vcl::DecimalSeparator == U',' ? "; " : ", "; }

} // namespace

long double ComplexAbs(const TQORComplex& Z) { return std::hypot(Z.Real, Z.Imaginary); }

// The argument lies in (-pi, pi]: a negative zero imaginary part counts as zero (adding +0 turns
// -0 into +0), so the negative real axis gives pi, never -pi.
long double ComplexAmp(const TQORComplex& Z) { return std::atan2(Z.Imaginary + 0.0L, Z.Real); }

TQORComplex Polar2Complex(long double Modulus, long double Argument) {
  return {Modulus * std::cos(Argument), Modulus * std::sin(Argument)};
}

bool ComplexEqual(const TQORComplex& A, const TQORComplex& B) {
  return A.Real == B.Real && A.Imaginary == B.Imaginary;
}

TQORComplex ComplexAdd(const TQORComplex& A, const TQORComplex& B) {
  return {A.Real + B.Real, A.Imaginary + B.Imaginary};
}

TQORComplex ComplexSubtract(const TQORComplex& A, const TQORComplex& B) {
  return {A.Real - B.Real, A.Imaginary - B.Imaginary};
}

TQORComplex ComplexMultiply(const TQORComplex& A, const TQORComplex& B) {
  return {A.Real * B.Real - A.Imaginary * B.Imaginary, A.Real * B.Imaginary + A.Imaginary * B.Real};
}

TQORComplex ComplexDivide(const TQORComplex& A, const TQORComplex& B) {
  if (B.Real == 0 && B.Imaginary == 0) throw vcl::EMathError("Division of a complex number by zero");
  // Smith's method: no overflow from squaring the divisor's parts.
  if (std::fabs(B.Real) >= std::fabs(B.Imaginary)) {
    const long double r = B.Imaginary / B.Real, d = B.Real + B.Imaginary * r;
    return {(A.Real + A.Imaginary * r) / d, (A.Imaginary - A.Real * r) / d};
  }
  const long double r = B.Real / B.Imaginary, d = B.Real * r + B.Imaginary;
  return {(A.Real * r + A.Imaginary) / d, (A.Imaginary * r - A.Real) / d};
}

TQORComplex ComplexConjugate(const TQORComplex& Z) { return {Z.Real, -Z.Imaginary}; }

// Texts are appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on chains of
// operator+ that start with a literal.
String Complex2XYStr(const TQORComplex& Z, int Decimals) {
  const String im = Plain(Z.Imaginary, Decimals);
  String s = Plain(Z.Real, Decimals);
  if (im[0] == '-') {
    s += " - ";
    s.append(im, 1, String::npos);
  } else {
    s += " + ";
    s += im;
  }
  s += 'i';
  return s;
}

namespace {
String Pair(long double A, long double B, int Decimals) {
  String s(1, '(');
  s += Plain(A, Decimals);
  s += PairSeparator();
  s += Plain(B, Decimals);
  s += ')';
  return s;
}
} // namespace

String Complex2PairStr(const TQORComplex& Z, int Decimals) { return Pair(Z.Real, Z.Imaginary, Decimals); }

String Complex2PolarStr(const TQORComplex& Z, int Decimals) { return Pair(ComplexAbs(Z), ComplexAmp(Z), Decimals); }

} // namespace qor
