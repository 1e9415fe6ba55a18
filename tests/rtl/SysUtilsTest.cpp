// Number conversions: integer parsing, FloatToStr/StrToFloat round trips under different
// separators, FloatToStrF in every format including the currency forms, and FormatFloat pictures.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vcl;

namespace {

template <typename T> std::string CaseName(const testing::TestParamInfo<T>& I) { return I.param.Name; }

// ---- integers -------------------------------------------------------------------------------------

TEST(IntToStr, WritesTheFullRangeAndHexWithMinimumDigits) {
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xDEADBEEF, 2), "DEADBEEF");
  EXPECT_EQ(IntToHex(0, 0), "0");
}

struct IntCase {
  const char* Name;
  const char* Text;
  bool Valid;
  int Value;
};

const IntCase kInts[] = {
    {"Plain", "42", true, 42},
    {"BlanksAndMinus", " -17 ", true, -17},
    {"PlusSign", "+5", true, 5},
    {"DollarHex", "$FF", true, 255},
    {"ZeroXHex", "0x1f", true, 31},
    {"NegativeHex", "-$10", true, -16},
    {"Largest", "2147483647", true, 2147483647},
    {"Smallest", "-2147483648", true, -2147483647 - 1},
    {"JustAboveRange", "2147483648", false, 0},
    {"JustBelowRange", "-2147483649", false, 0},
    {"Empty", "", false, 0},
    {"Letters", "abc", false, 0},
    {"TrailingGarbage", "12a", false, 0},
    {"InnerBlank", "1 2", false, 0},
    {"HexPrefixOnly", "0x", false, 0},
    {"SignOnly", "-", false, 0},
    {"DecimalPoint", "1.0", false, 0},
};

class StrToIntTable : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTable, ParsesThirtyTwoBitValuesOrRaisesQuotingTheText) {
  const auto& c = GetParam();
  if (c.Valid) {
    EXPECT_EQ(StrToInt(c.Text), c.Value);
    EXPECT_EQ(StrToIntDef(c.Text, -99), c.Value);
  } else {
    int r = 7;
    EXPECT_FALSE(TryStrToInt(c.Text, r));
    EXPECT_EQ(r, 7);
    EXPECT_EQ(StrToIntDef(c.Text, -99), -99);
    try {
      StrToInt(c.Text);
      ADD_FAILURE() << "no exception for " << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + c.Text + "' is not a valid integer value");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToIntTable, testing::ValuesIn(kInts), CaseName<IntCase>);

TEST(StrToInt64, CoversTheSixtyFourBitRangeAndNoMore) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(StrToInt64("$7FFFFFFFFFFFFFFF"), std::numeric_limits<int64_t>::max());
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_THROW(StrToInt64("-9223372036854775809"), EConvertError);
  EXPECT_THROW(StrToInt64("$10000000000000000"), EConvertError);
}

// ---- FloatToStr / StrToFloat --------------------------------------------------------------------

struct FloatTextCase {
  const char* Name;
  double Value;
  Char Separator;
  const char* Text;
  bool RoundTrips;   // false where 15 digits cannot hold the double
};

const FloatTextCase kFloatText[] = {
    {"OneTenth", 0.1, '.', "0.1", true},
    {"NegativeFraction", -2.25, '.', "-2.25", true},
    {"ThreeDecimals", 1.005, '.', "1.005", true},
    {"Hundred", 100, '.', "100", true},
    {"Zero", 0, '.', "0", true},
    {"NegativeZeroHasNoSign", -0.0, '.', "0", true},
    {"FifteenIntegerDigits", 123456789012345.0, '.', "123456789012345", true},
    {"SixteenIntegerDigitsUseExponent", 1e15, '.', "1E15", true},
    {"LargeExponent", 1e20, '.', "1E20", true},
    {"SmallWithMantissa", 1.5e-7, '.', "1.5E-7", true},
    {"SmallestFixed", 0.00001, '.', "0.00001", true},
    {"BelowSmallestFixed", 0.000001, '.', "1E-6", true},
    {"ThirdHasFifteenDigits", 1.0 / 3.0, '.', "0.333333333333333", false},
    {"TwoThirdsRoundsLastDigit", 2.0 / 3.0, '.', "0.666666666666667", false},
    {"CommaSeparator", 1.5, ',', "1,5", true},
    {"CommaSeparatorNegative", -2.25, ',', "-2,25", true},
    {"CommaSeparatorInExponent", 1.5e-7, ',', "1,5E-7", true},
    {"MultiByteSeparator", 3.25, 0x066B, "3\xD9\xAB" "25", true},
};

class FloatTextTable : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatTextTable, FloatToStrPrintsFifteenDigitsAndReadsBack) {
  const auto& c = GetParam();
  TLocaleSettingsSaver saver;
  DecimalSeparator = c.Separator;
  const String text = FloatToStr(c.Value);
  EXPECT_EQ(text, c.Text);
  if (c.RoundTrips) EXPECT_EQ(static_cast<double>(StrToFloat(text)), c.Value);
  else EXPECT_NEAR(static_cast<double>(StrToFloat(text)), c.Value, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatTextTable, testing::ValuesIn(kFloatText), CaseName<FloatTextCase>);

TEST(FloatToStr, NonFiniteValuesHaveNames) {
  EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::infinity()), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::infinity()), "-INF");
  EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::quiet_NaN()), "NAN");
}

struct ParseFloatCase {
  const char* Name;
  const char* Text;
  Char Separator;
  bool Valid;
  double Value;
};

const ParseFloatCase kParseFloat[] = {
    {"SurroundingBlanks", " 1.5 ", '.', true, 1.5},
    {"SignedExponent", "-2e3", '.', true, -2000},
    {"PlusAndLeadingSeparator", "+.5", '.', true, 0.5},
    {"NegativeExponent", "1E-2", '.', true, 0.01},
    {"TrailingSeparator", "7.", '.', true, 7},
    {"UnderflowReadsAsZeroish", "1e-99999", '.', true, 0},
    {"CommaWhenCommaIsTheSeparator", "1,5", ',', true, 1.5},
    {"PointWhenCommaIsTheSeparator", "1.5", ',', false, 0},
    {"CommaWhenPointIsTheSeparator", "1,5", '.', false, 0},
    {"Letters", "abc", '.', false, 0},
    {"Empty", "", '.', false, 0},
    {"TwoSeparators", "1.5.2", '.', false, 0},
    {"ExponentWithoutDigits", "1e", '.', false, 0},
    {"ExponentWithoutMantissa", "e5", '.', false, 0},
    {"Infinity", "inf", '.', false, 0},
    {"NotANumber", "nan", '.', false, 0},
    {"HexFloat", "0x10", '.', false, 0},
    {"Overflow", "1e99999", '.', false, 0},
    {"Grouping", "1 000", '.', false, 0},
};

class StrToFloatTable : public testing::TestWithParam<ParseFloatCase> {};

TEST_P(StrToFloatTable, AcceptsOnlyTheLocaleSpelling) {
  const auto& c = GetParam();
  TLocaleSettingsSaver saver;
  DecimalSeparator = c.Separator;
  if (c.Valid) {
    EXPECT_NEAR(static_cast<double>(StrToFloat(c.Text)), c.Value, 1e-300);
    return;
  }
  long double r = 42;
  EXPECT_FALSE(TryStrToFloat(c.Text, r));
  EXPECT_EQ(r, 42);
  try {
    StrToFloat(c.Text);
    ADD_FAILURE() << "no exception for " << c.Text;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), std::string("'") + c.Text + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToFloatTable, testing::ValuesIn(kParseFloat), CaseName<ParseFloatCase>);

// ---- FloatToStrF ----------------------------------------------------------------------------------

struct FloatFCase {
  const char* Name;
  long double Value;
  TFloatFormat Format;
  int Precision, Digits;
  const char* Text;
};

const FloatFCase kFloatF[] = {
    {"GeneralDropsTrailingZeros", 0.1, ffGeneral, 15, 0, "0.1"},
    {"GeneralRoundsToPrecision", 1234.5678, ffGeneral, 6, 0, "1234.57"},
    {"GeneralUsesExponentBeyondPrecision", 1234567, ffGeneral, 4, 0, "1.235E6"},
    {"ExponentRoundsHalfAwayFromZero", 1234.5, ffExponent, 4, 2, "1.235E+03"},
    {"ExponentNegativeWithoutPadding", 0.000123, ffExponent, 3, 0, "1.23E-4"},
    {"ExponentOfZero", 0, ffExponent, 3, 2, "0.00E+00"},
    {"FixedTwoDecimals", 1234.567, ffFixed, 15, 2, "1234.57"},
    {"FixedTieRoundsAwayFromZero", 0.125, ffFixed, 15, 2, "0.13"},
    {"FixedNegativeTie", -0.125, ffFixed, 15, 2, "-0.13"},
    {"FixedRoundsOnceNotTwice", 0.1449, ffFixed, 3, 2, "0.14"},
    {"FixedNoMinusWhenRoundedToZero", -0.001, ffFixed, 15, 2, "0.00"},
    {"FixedTooWideUsesExponent", 1e20, ffFixed, 15, 2, "1.00000000000000E+20"},
    {"NumberGroupsThousands", 1234567.891, ffNumber, 15, 2, "1,234,567.89"},
    {"NumberNegativeWithoutDecimals", -1234, ffNumber, 15, 0, "-1,234"},
    {"NumberBelowThousand", 999.994, ffNumber, 15, 2, "999.99"},
    {"NumberCarriesIntoNewGroup", 999.995, ffNumber, 15, 2, "1,000.00"},
};

class FloatToStrFTable : public testing::TestWithParam<FloatFCase> {};

TEST_P(FloatToStrFTable, FormatsAsThePlatform) {
  const auto& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatToStrFTable, testing::ValuesIn(kFloatF), CaseName<FloatFCase>);

struct CurrencyFormCase {
  const char* Name;
  bool Negative;
  int Form;
  const char* Text;
};

const CurrencyFormCase kCurrencyForms[] = {
    {"Positive0", false, 0, "$1,234.50"},       {"Positive1", false, 1, "1,234.50$"},
    {"Positive2", false, 2, "$ 1,234.50"},      {"Positive3", false, 3, "1,234.50 $"},
    {"Negative0", true, 0, "($1,234.50)"},      {"Negative1", true, 1, "-$1,234.50"},
    {"Negative2", true, 2, "$-1,234.50"},       {"Negative3", true, 3, "$1,234.50-"},
    {"Negative4", true, 4, "(1,234.50$)"},      {"Negative5", true, 5, "-1,234.50$"},
    {"Negative6", true, 6, "1,234.50-$"},       {"Negative7", true, 7, "1,234.50$-"},
    {"Negative8", true, 8, "-1,234.50 $"},      {"Negative9", true, 9, "-$ 1,234.50"},
    {"Negative10", true, 10, "1,234.50 $-"},    {"Negative11", true, 11, "$ 1,234.50-"},
    {"Negative12", true, 12, "$ -1,234.50"},    {"Negative13", true, 13, "1,234.50- $"},
    {"Negative14", true, 14, "($ 1,234.50)"},   {"Negative15", true, 15, "(1,234.50 $)"},
};

class CurrencyForms : public testing::TestWithParam<CurrencyFormCase> {};

TEST_P(CurrencyForms, PlaceTheSymbolAndSignAsTheSettingsSay) {
  const auto& c = GetParam();
  TLocaleSettingsSaver saver;
  (c.Negative ? NegCurrFormat : CurrencyFormat) = static_cast<uint8_t>(c.Form);
  // The other setting is set to a form that would show differently, to prove it is not used.
  (c.Negative ? CurrencyFormat : NegCurrFormat) = 3;
  EXPECT_EQ(FloatToStrF(c.Negative ? -1234.5L : 1234.5L, ffCurrency, 15, 2), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyForms, testing::ValuesIn(kCurrencyForms), CaseName<CurrencyFormCase>);

TEST(FloatToStrF, CurrencyUsesTheLocaleSymbolAndSeparators) {
  TLocaleSettingsSaver saver;
  CurrencyString = "\xE2\x82\xAC";   // euro sign
  CurrencyFormat = 3;
  NegCurrFormat = 8;
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  EXPECT_EQ(FloatToStrF(1234567.5L, ffCurrency, 15, 2), "1.234.567,50 \xE2\x82\xAC");
  EXPECT_EQ(FloatToStrF(-0.5L, ffCurrency, 15, 0), "-1 \xE2\x82\xAC");
  EXPECT_EQ(FloatToStrF(-0.001L, ffCurrency, 15, 2), "0,00 \xE2\x82\xAC") << "no negative zero";
}

// ---- FormatFloat ----------------------------------------------------------------------------------

struct PictureCase {
  const char* Name;
  const char* Format;
  long double Value;
  const char* Text;
};

const PictureCase kPictures[] = {
    {"DoubleWrittenAsTieRoundsUp", "0.00", 1.005, "1.01"},
    {"ExactTieRoundsAwayFromZero", "0.00", 0.125, "0.13"},
    {"NegativeExactTie", "0.00", -0.125, "-0.13"},
    {"WholeTieRoundsAway", "0", 2.5, "3"},
    {"NegativeWholeTie", "0", -2.5, "-3"},
    {"Grouping", "#,##0.00", 1234567.891, "1,234,567.89"},
    {"GroupingAfterCarry", "#,##0", 999.5, "1,000"},
    {"GroupingNegative", "#,##0", -1234567, "-1,234,567"},
    {"OptionalIntegerDigit", "#.##", 0.5, ".5"},
    {"ZeroShowsOneDigit", "#.##", 0, "0"},
    {"OptionalDecimalsDropPoint", "0.##", 1, "1"},
    {"RequiredThenOptionalDecimal", "0.0#", 1, "1.0"},
    {"RequiredThenOptionalDecimalUsed", "0.0#", 1.25, "1.25"},
    {"LeadingZeros", "000", 7, "007"},
    {"MoreDigitsThanPlaces", "#", 1234, "1234"},
    {"IntegerDigitsWithoutIntegerPlaces", ".00", 12.5, "12.50"},
    {"TinyRoundsToZero", "0.000", 1e-10, "0.000"},
    {"LiteralBetweenPlaces", "00-00", 1234, "12-34"},
    {"ScientificPositiveExponent", "0.00E+00", 12345, "1.23E+04"},
    {"ScientificNegativeExponent", "0.00E+00", 0.00012345, "1.23E-04"},
    {"ScientificSignOnlyWhenNegative", "0.00E-00", 12345, "1.23E04"},
    {"ScientificRoundsHalfAway", "0.0E+0", 1.25, "1.3E+0"},
    {"ScientificLowerCaseOfZero", "0.0e+0", 0, "0.0e+0"},
    {"NegativeSection", "#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
    {"ZeroSection", "#,##0.00;(#,##0.00);\"zero\"", 0, "zero"},
    {"EmptyNegativeSectionUsesPositive", "0.00;;\"nil\"", -1.5, "-1.50"},
    {"RoundedToZeroHasNoSign", "0.00;(0.00)", -0.001, "0.00"},
    {"RoundedToZeroUsesZeroSection", "0.00;(0.00);\"zero\"", -0.001, "zero"},
    {"DoubleQuotedLiteral", "\"$\"#,##0.00", 1234.5, "$1,234.50"},
    {"SingleQuotedLiteral", "0 'pcs'", 3, "3 pcs"},
    {"SemicolonInsideQuotes", "0.00 \"a;b\"", 1, "1.00 a;b"},
    {"UnquotedLiteralCharacters", "$0.00 kg", 2, "$2.00 kg"},
    {"EmptyPictureIsGeneral", "", 1.5, "1.5"},
    {"EighteenIntegerDigitsShowFifteenSignificant", "0", 123456789012345678.0L, "123456789012346000"},
    {"HugeValueUsesGeneralFormat", "#,##0.00", -1e20, "-1E20"},
};

class FormatFloatTable : public testing::TestWithParam<PictureCase> {};

TEST_P(FormatFloatTable, FollowsThePicture) {
  EXPECT_EQ(FormatFloat(GetParam().Format, GetParam().Value), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatFloatTable, testing::ValuesIn(kPictures), CaseName<PictureCase>);

TEST(FormatFloat, UsesTheLocaleSeparatorsNotThePictureCharacters) {
  TLocaleSettingsSaver saver;
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  ThousandSeparator = 0x00A0;   // no-break space, two bytes in UTF-8
  EXPECT_EQ(FormatFloat("#,##0", 1234567), "1\xC2\xA0" "234\xC2\xA0" "567");
}

} // namespace
