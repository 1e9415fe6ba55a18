// Mixed fractions: texts both ways, the simplest fraction for a float, exact arithmetic.
#include "base/QORFractions.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qor;

namespace {

TQORMixedFraction F(int Sign, int64_t Whole, int64_t Num, int64_t Den) {
  TQORMixedFraction f;
  f.Sign = Sign;
  f.Whole = Whole;
  f.Numerator = Num;
  f.Denominator = Den;
  return f;
}

::testing::AssertionResult Is(const TQORMixedFraction& Got, int Sign, int64_t Whole, int64_t Num, int64_t Den) {
  if (Got.Sign == Sign && Got.Whole == Whole && Got.Numerator == Num && Got.Denominator == Den)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Got.Sign << " * (" << Got.Whole << " " << Got.Numerator << "/"
                                       << Got.Denominator << ")";
}

} // namespace

TEST(Fraction, TextsReadBackToTheSameFraction) {
  struct Row {
    const char* Text;
    int Sign;
    int64_t Whole, Num, Den;
  } rows[] = {{"0", 1, 0, 0, 1},        {"3/4", 1, 0, 3, 4},    {"1 3/4", 1, 1, 3, 4},
              {"-1 3/4", -1, 1, 3, 4},  {"-3/4", -1, 0, 3, 4},  {"5", 1, 5, 0, 1},
              {"-5", -1, 5, 0, 1},      {"9223372036854775807 1/9223372036854775806", 1, INT64_MAX, 1, INT64_MAX - 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    const TQORMixedFraction f = Str2MixedFraction(r.Text);
    EXPECT_TRUE(Is(f, r.Sign, r.Whole, r.Num, r.Den));
    EXPECT_EQ(Fraction2Str(f), r.Text);
  }
  EXPECT_EQ(Fraction2Str(MakeMixedFraction(0, 1)), "0");
  EXPECT_EQ(Fraction2Str(MakeMixedFraction(-14, 8)), "-1 3/4");
}

TEST(Fraction, ReaderNormalisesWhatPeopleType) {
  struct Row {
    const char* Name;
    const char* Text;
    int Sign;
    int64_t Whole, Num, Den;
  } rows[] = {{"empty", "", 1, 0, 0, 1},
              {"lone sign", "-", 1, 0, 0, 1},
              {"improper", "7/4", 1, 1, 3, 4},
              {"unreduced", "6/8", 1, 0, 3, 4},
              {"blanks everywhere", " - 1   3 / 4 ", -1, 1, 3, 4},
              {"improper fraction part", "1 7/4", 1, 2, 3, 4},
              {"plus sign", "+2/4", 1, 0, 1, 2},
              {"grouped whole", "1,000 1/2", 1, 1000, 1, 2},
              {"minus zero", "-0/5", 1, 0, 0, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_TRUE(Is(Str2MixedFraction(r.Text), r.Sign, r.Whole, r.Num, r.Den));
  }
}

TEST(Fraction, ReaderRejectsTextThatIsNoFraction) {
  const char* bad[] = {"1/0", "a/b", "1 2", "1.5", "1 -3/4", "1/2/3", "3/4 1", "1 2 3/4", "/4", "3/",
                       "99999999999999999999", "--1", "1/-2"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    EXPECT_THROW(Str2MixedFraction(t), vcl::EConvertError);
  }
}

TEST(Fraction, FloatBecomesTheSimplestFractionWithinThePrecision) {
  struct Row {
    const char* Name;
    long double X;
    int Precision;
    int Sign;
    int64_t Whole, Num, Den;
  } rows[] = {
      {"a tenth", 0.1L, 9, 1, 0, 1, 10},
      {"a third typed to nine places", 0.333333333L, 9, 1, 0, 1, 3},
      {"a third to ten places is not a third", 0.333333333L, 10, 1, 0, 289855073, 869565220},
      {"seven quarters", 1.75L, 4, 1, 1, 3, 4},
      {"negative half", -2.5L, 2, -1, 2, 1, 2},
      {"pi to two places", 3.14159265358979L, 2, 1, 3, 1, 7},
      {"pi to six places", 3.14159265358979L, 6, 1, 3, 16, 113},
      {"almost one", 0.9999999999L, 9, 1, 1, 0, 1},
      {"zero", 0.0L, 9, 1, 0, 0, 1},
      {"tiny", 1e-12L, 9, 1, 0, 0, 1},
      {"no decimals rounds", 2.6L, 0, 1, 3, 0, 1},
      {"semiconvergent", 0.2857L, 3, 1, 0, 2, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    const TQORMixedFraction f = Float2MixedFraction(r.X, r.Precision);
    EXPECT_TRUE(Is(f, r.Sign, r.Whole, r.Num, r.Den));
    EXPECT_LE(std::fabs(Fraction2Float(f) - r.X), 0.5L * std::pow(10.0L, -r.Precision) + 1e-18L);
  }
  EXPECT_THROW(Float2MixedFraction(std::numeric_limits<long double>::infinity(), 4), vcl::EConvertError);
  EXPECT_THROW(Float2MixedFraction(1e19L, 4), vcl::EConvertError);
}

TEST(Fraction, ArithmeticIsExactAndReduced) {
  const TQORMixedFraction half = MakeMixedFraction(1, 2), quarter = MakeMixedFraction(1, 4);
  EXPECT_TRUE(Is(FractionAdd(half, quarter), 1, 0, 3, 4));
  EXPECT_TRUE(Is(FractionSubtract(half, MakeMixedFraction(3, 4)), -1, 0, 1, 4));
  EXPECT_TRUE(Is(FractionMultiply(MakeMixedFraction(2, 3), MakeMixedFraction(3, 4)), 1, 0, 1, 2));
  EXPECT_TRUE(Is(FractionDivide(MakeMixedFraction(3, 2), MakeMixedFraction(3, 4)), 1, 2, 0, 1));
  EXPECT_TRUE(Is(FractionInvert(MakeMixedFraction(-2, 3)), -1, 1, 1, 2));
  EXPECT_TRUE(Is(FractionAdd(MakeMixedFraction(-1, 3), MakeMixedFraction(1, 3)), 1, 0, 0, 1));
  EXPECT_TRUE(Is(FractionMultiply(MakeMixedFraction(INT64_MAX, 3), MakeMixedFraction(3, INT64_MAX)), 1, 1, 0, 1));
  EXPECT_THROW(FractionDivide(half, MakeMixedFraction(0, 5)), vcl::EMathError);
  EXPECT_THROW(FractionInvert(MakeMixedFraction(0, 1)), vcl::EMathError);
  EXPECT_THROW(MakeMixedFraction(1, 0), vcl::EMathError);
  EXPECT_THROW(FractionMultiply(MakeMixedFraction(INT64_MAX, 1), MakeMixedFraction(INT64_MAX, 1)), vcl::EMathError);
}

TEST(Fraction, HandMadeRecordsAreNormalisedAndCompareByValue) {
  EXPECT_TRUE(Is(FractionReduce(F(1, 0, 6, 8)), 1, 0, 3, 4));
  EXPECT_TRUE(Is(FractionReduce(F(1, 1, 7, 4)), 1, 2, 3, 4));
  EXPECT_TRUE(Is(FractionReduce(F(-1, 1, 1, 2)), -1, 1, 1, 2));
  EXPECT_TRUE(Is(FractionReduce(F(1, 0, 3, -4)), -1, 0, 3, 4));
  EXPECT_TRUE(SameFraction(F(1, 0, 6, 8), MakeMixedFraction(3, 4)));
  EXPECT_FALSE(SameFraction(MakeMixedFraction(3, 4), MakeMixedFraction(-3, 4)));
  EXPECT_TRUE(ZeroFraction(F(-1, 0, 0, 7)));
  EXPECT_FALSE(NegativeFraction(F(-1, 0, 0, 7)));
  EXPECT_TRUE(NegativeFraction(MakeMixedFraction(-1, 7)));
  EXPECT_EQ(Fraction2Float(F(-1, 1, 3, 4)), -1.75L);
  EXPECT_THROW(Fraction2Float(F(1, 1, 1, 0)), vcl::EMathError);
}
