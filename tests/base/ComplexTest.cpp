// Complex numbers: modulus, argument, polar form, arithmetic and the text forms.
#include "base/QORComplex.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;

namespace {
constexpr long double Eps = 1e-17L;
}

TEST(Complex, ModulusArgumentAndPolarFormAgree) {
  const TQORComplex z{3, 4};
  EXPECT_EQ(ComplexAbs(z), 5.0L);
  EXPECT_NEAR(static_cast<double>(ComplexAmp(z)), std::atan2(4.0, 3.0), 1e-15);
  const TQORComplex w = Polar2Complex(10, ComplexAmp(z));
  EXPECT_NEAR(static_cast<double>(w.Real), 6.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(w.Imaginary), 8.0, 1e-15);
  EXPECT_EQ(ComplexAmp({0, 0}), 0.0L);
  EXPECT_NEAR(static_cast<double>(ComplexAmp({-1, 0})), M_PI, 1e-15);
  EXPECT_EQ(ComplexAbs({3e4000L, 4e4000L}), 5e4000L);   // no overflow on the way
}

struct AmpCase {
  const char* Name;
  long double Real, Imaginary;
  long double Expected;
};

class ComplexArgument : public ::testing::TestWithParam<AmpCase> {};

// The argument lies in (-pi, pi] whatever the signs of zero parts.
TEST_P(ComplexArgument, LiesInTheHalfOpenIntervalForSignedZeros) {
  const long double pi = std::acos(-1.0L);
  const long double a = ComplexAmp({GetParam().Real, GetParam().Imaginary});
  EXPECT_EQ(a, GetParam().Expected * pi);
  EXPECT_FALSE(std::signbit(a) && a == 0) << "a negative zero argument";
}

INSTANTIATE_TEST_SUITE_P(
    Zeros, ComplexArgument,
    ::testing::Values(AmpCase{"NegativeRealPositiveZero", -1, 0.0L, 1}, AmpCase{"NegativeRealNegativeZero", -1, -0.0L, 1},
                      AmpCase{"NegativeZeroBoth", -0.0L, -0.0L, 1}, AmpCase{"NegativeZeroRealPositiveZero", -0.0L, 0.0L, 1},
                      AmpCase{"PositiveRealNegativeZero", 1, -0.0L, 0}, AmpCase{"ZeroNegativeZero", 0.0L, -0.0L, 0},
                      AmpCase{"NegativeImaginaryAxis", -0.0L, -1, -0.5L}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(Complex, ArithmeticFollowsTheUsualRules) {
  const TQORComplex a{1, 2}, b{3, 4};
  const TQORComplex p = ComplexMultiply(a, b);
  EXPECT_TRUE(ComplexEqual(p, {-5, 10}));
  const TQORComplex q = ComplexDivide(p, b);
  EXPECT_NEAR(static_cast<double>(q.Real), 1.0, Eps);
  EXPECT_NEAR(static_cast<double>(q.Imaginary), 2.0, Eps);
  const TQORComplex big = ComplexDivide({1e4000L, 1e4000L}, {1e4000L, 1e4000L});
  EXPECT_NEAR(static_cast<double>(big.Real), 1.0, Eps);
  EXPECT_NEAR(static_cast<double>(big.Imaginary), 0.0, Eps);
  const TQORComplex small = ComplexDivide({1, 0}, {0, 2});
  EXPECT_TRUE(ComplexEqual(small, {0, -0.5L}));
  EXPECT_TRUE(ComplexEqual(ComplexAdd(a, b), {4, 6}));
  EXPECT_TRUE(ComplexEqual(ComplexSubtract(a, b), {-2, -2}));
  EXPECT_TRUE(ComplexEqual(ComplexConjugate(a), {1, -2}));
  EXPECT_FALSE(ComplexEqual(a, {1, std::nextafter(2.0L, 3.0L)}));
  EXPECT_THROW(ComplexDivide(a, {0, 0}), vcl::EMathError);
}

TEST(Complex, TextFormsUseTheSeparatorsInForce) {
  vcl::TLocaleSettingsSaver locale;
  TQORFormatSaver format;
  format.BlankWhenZero(true).NumPosSign(true);   // no effect inside the pairs
  struct Row {
    const char* Name;
    TQORComplex Z;
    const char* XY;
    const char* Pair;
    const char* Polar;
  } rows[] = {
      {"first quadrant", {3, 4}, "3.00 + 4.00i", "(3.00, 4.00)", "(5.00, 0.93)"},
      {"negative imaginary", {3, -4}, "3.00 - 4.00i", "(3.00, -4.00)", "(5.00, -0.93)"},
      {"zero", {0, 0}, "0.00 + 0.00i", "(0.00, 0.00)", "(0.00, 0.00)"},
      {"imaginary shown as zero", {-1, -0.001L}, "-1.00 + 0.00i", "(-1.00, 0.00)", "(1.00, -3.14)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(Complex2XYStr(r.Z, 2), r.XY);
    EXPECT_EQ(Complex2PairStr(r.Z, 2), r.Pair);
    EXPECT_EQ(Complex2PolarStr(r.Z, 2), r.Polar);
  }
  format.Separators(U'.', U',');
  EXPECT_EQ(Complex2PairStr({1234.5L, -0.25L}, 1), "(1234,5; -0,3)");  // ties round away from zero
  EXPECT_EQ(Complex2XYStr({1234.5L, -0.25L}, 1), "1234,5 - 0,3i");
}
