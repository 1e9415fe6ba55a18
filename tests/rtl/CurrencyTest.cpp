// Currency: rounding of conversions and of products and quotients, overflow, text conversion.
#include "platform/rtl/Currency.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vcl;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct FromExtendedCase {
  const char* Name;
  long double Amount;
  int64_t Raw;
};

// The halfway cases are exact binary fractions (n/32); the near-halfway ones are decimal
// literals whose nearest binary value lies just above or just below the half, so rounding the
// product Amount * 10000 in floating point first would get them wrong.
const FromExtendedCase kFromExtended[] = {
    {"ExactTieRoundsDownToEven", 0.03125L, 312},
    {"ExactTieRoundsUpToEven", 0.09375L, 938},
    {"ExactTieAboveOneRoundsToEven", 1.03125L, 10312},
    {"NegativeTieRoundsToEven", -0.09375L, -938},
    {"NegativeTieTowardZeroWhenEven", -0.03125L, -312},
    {"ExtendedJustAboveHalfRoundsUp", 0.00005L, 1},
    {"DoubleJustAboveHalfRoundsUp", static_cast<long double>(0.00005), 1},
    {"DoubleJustBelowHalfRoundsDown", static_cast<long double>(0.00015), 1},
    {"DoubleJustAboveTwoAndAHalfRoundsUp", static_cast<long double>(0.00025), 3},
    {"PlainDecimal", 12.34L, 123400},
    {"TinyRoundsToZero", 1e-30L, 0},
    {"NegativeTinyRoundsToZero", -0.00004L, 0},
    {"LargeWholeAmount", 900000000000000.0L, 9000000000000000000},
    {"MostNegativeUnits", -922337203685477.0L, -9223372036854770000},
};

class CurrencyFromExtended : public testing::TestWithParam<FromExtendedCase> {};

TEST_P(CurrencyFromExtended, RoundsToFourDecimalsOnTheExactBinaryValue) {
  EXPECT_EQ(Currency::FromExtended(GetParam().Amount).Raw(), GetParam().Raw);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyFromExtended, testing::ValuesIn(kFromExtended),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(Currency, ConversionsOutOfRangeOrNotFiniteRaiseConvertError) {
  for (long double bad : {1e15L, -1e15L, 1e300L, std::numeric_limits<long double>::infinity(),
                          std::numeric_limits<long double>::quiet_NaN()})
    EXPECT_THROW(Currency::FromExtended(bad), EConvertError) << static_cast<double>(bad);
  EXPECT_THROW(Currency::FromInt(922337203685478), EConvertError);
  EXPECT_EQ(Currency::FromInt(-922337203685477).Raw(), -9223372036854770000);
}

struct ArithmeticCase {
  const char* Name;
  int64_t A, B;   // raw values
  char Op;
  int64_t Raw;
};

const ArithmeticCase kArithmetic[] = {
    {"ProductTieRoundsDownToEven", 1, 5000, '*', 0},          // 0.0001 * 0.5 = 0.00005
    {"ProductTieRoundsUpToEven", 3, 5000, '*', 2},            // 0.0003 * 0.5 = 0.00015
    {"NegativeProductTieRoundsToEven", -3, 5000, '*', -2},
    {"ProductAboveHalfRoundsUp", 3, 5001, '*', 2},
    {"ProductNeedingWideIntermediate", 10000000000000, 10000000, '*', 10000000000000000},  // 1e9 * 1e3
    {"ProductOfNegatives", -25000, -40000, '*', 100000},      // -2.5 * -4 = 10
    {"QuotientRoundsToNearest", 10000, 30000, '/', 3333},     // 1 / 3
    {"QuotientRoundsUp", 20000, 30000, '/', 6667},            // 2 / 3
    {"QuotientTieRoundsDownToEven", 1, 20000, '/', 0},        // 0.0001 / 2
    {"QuotientTieRoundsUpToEven", 3, 20000, '/', 2},          // 0.0003 / 2
    {"NegativeQuotient", -10000, 30000, '/', -3333},
    {"QuotientOfLargestByOne", kMax, 10000, '/', kMax},
    {"SumIsExact", 1, 2, '+', 3},
    {"DifferenceIsExact", kMin + 1, 1, '-', kMin},
};

class CurrencyArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(CurrencyArithmetic, IsExactAndRoundsTiesToEven) {
  const auto& c = GetParam();
  const Currency a = Currency::FromRaw(c.A), b = Currency::FromRaw(c.B);
  Currency r;
  switch (c.Op) {
    case '*': r = a * b; break;
    case '/': r = a / b; break;
    case '+': r = a + b; break;
    default: r = a - b; break;
  }
  EXPECT_EQ(r.Raw(), c.Raw);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyArithmetic, testing::ValuesIn(kArithmetic),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(Currency, OverflowingArithmeticRaisesConvertError) {
  const Currency max = Currency::FromRaw(kMax), min = Currency::FromRaw(kMin), tick = Currency::FromRaw(1);
  EXPECT_THROW(max + tick, EConvertError);
  EXPECT_THROW(min - tick, EConvertError);
  EXPECT_THROW(-min, EConvertError);
  EXPECT_THROW(Currency::FromInt(3037000499) * Currency::FromInt(3037000499), EConvertError);
  EXPECT_THROW(min / Currency::FromInt(-1), EConvertError);
  EXPECT_THROW(max / Currency::FromRaw(1), EConvertError);
  Currency acc = max;
  EXPECT_THROW(acc += tick, EConvertError);
  EXPECT_EQ(acc, max) << "a failed += leaves the value alone";
}

TEST(Currency, DivisionByZeroRaisesMathError) {
  EXPECT_THROW(Currency::FromInt(1) / Currency(), EMathError);
}

struct TextCase {
  const char* Name;
  int64_t Raw;
  Char Separator;
  const char* Text;
};

const TextCase kText[] = {
    {"WholeAmountHasNoDecimals", 120000, '.', "12"},
    {"TrailingZerosDropped", 125000, '.', "12.5"},
    {"SmallestNegative", -1, '.', "-0.0001"},
    {"Zero", 0, '.', "0"},
    {"Largest", kMax, '.', "922337203685477.5807"},
    {"Smallest", kMin, '.', "-922337203685477.5808"},
    {"CommaSeparator", 125000, ',', "12,5"},
    {"MultiByteSeparator", 125000, 0x066B, "12\xD9\xAB" "5"},
};

class CurrencyText : public testing::TestWithParam<TextCase> {};

TEST_P(CurrencyText, WritesAndReadsBackWithTheDecimalSeparator) {
  TLocaleSettingsSaver saver;
  DecimalSeparator = GetParam().Separator;
  EXPECT_EQ(CurrToStr(Currency::FromRaw(GetParam().Raw)), GetParam().Text);
  EXPECT_EQ(StrToCurr(GetParam().Text).Raw(), GetParam().Raw);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyText, testing::ValuesIn(kText),
                         [](const auto& I) { return std::string(I.param.Name); });

struct ParseCase {
  const char* Name;
  const char* Text;
  int64_t Raw;
};

const ParseCase kParse[] = {
    {"FifthDecimalTieRoundsToEvenDown", "1.00005", 10000},
    {"FifthDecimalTieRoundsToEvenUp", "1.00015", 10002},
    {"DigitsBeyondTheTieRoundUp", "1.000050001", 10001},
    {"BlanksAndSignAllowed", "  -3.5 ", -35000},
    {"PlusSign", "+7", 70000},
    {"LeadingSeparator", ".25", 2500},
    {"TrailingSeparator", "4.", 40000},
};

class CurrencyParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CurrencyParse, RoundsExtraDecimalsTiesToEven) {
  EXPECT_EQ(StrToCurr(GetParam().Text).Raw(), GetParam().Raw);
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyParse, testing::ValuesIn(kParse),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(Currency, TextThatIsNotAPlainNumberRaisesConvertErrorQuotingIt) {
  for (const char* bad : {"", "abc", "1.2.3", "1,5", "-", ".", "1e3", "922337203685477.5808", "12 34"}) {
    Currency c = Currency::FromRaw(99);
    EXPECT_FALSE(TryStrToCurr(bad, c)) << bad;
    EXPECT_EQ(c.Raw(), 99) << "a failed parse leaves the result alone";
    try {
      StrToCurr(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(std::string("'") + bad + "'"), std::string::npos) << e.Message();
    }
  }
}

} // namespace
