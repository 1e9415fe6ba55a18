// Variant: every conversion, its rounding and its errors, and equality across number kinds.
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vcl;

namespace {

template <typename T> std::string CaseName(const testing::TestParamInfo<T>& I) { return I.param.Name; }

const TDateTime kMon = 45327 + (13 * 3600.0 + 4 * 60 + 9) / 86400.0;   // 2024-02-05 13:04:09

TEST(Variant, ReportsTheTypeItHolds) {
  EXPECT_EQ(Variant().VarType(), TVarType::varNull);
  EXPECT_TRUE(Variant::Null().IsNull());
  EXPECT_EQ(Variant(true).VarType(), TVarType::varBoolean);
  EXPECT_EQ(Variant(5).VarType(), TVarType::varInt64);
  EXPECT_EQ(Variant(int64_t(5)).VarType(), TVarType::varInt64);
  EXPECT_EQ(Variant(0.5).VarType(), TVarType::varDouble);
  EXPECT_EQ(Variant(0.5L).VarType(), TVarType::varDouble);
  EXPECT_EQ(Variant(Currency::FromInt(1)).VarType(), TVarType::varCurrency);
  EXPECT_EQ(Variant("x").VarType(), TVarType::varString);
  EXPECT_EQ(Variant::FromDateTime(kMon).VarType(), TVarType::varDate);
  EXPECT_FALSE(Variant(0).IsNull());
}

struct IntCase {
  const char* Name;
  Variant Value;
  bool Valid;
  int64_t Expected;
};

const IntCase kInts[] = {
    {"NullIsZero", Variant(), true, 0},
    {"TrueIsOne", Variant(true), true, 1},
    {"FalseIsZero", Variant(false), true, 0},
    {"Integer", Variant(int64_t(-42)), true, -42},
    {"DoubleTieRoundsToEvenDown", Variant(2.5), true, 2},
    {"DoubleTieRoundsToEvenUp", Variant(3.5), true, 4},
    {"NegativeDoubleTie", Variant(-2.5), true, -2},
    {"DoubleAboveHalf", Variant(2.5000001), true, 3},
    {"CurrencyTieRoundsToEvenUp", Variant(Currency::FromRaw(15000)), true, 2},
    {"CurrencyTieRoundsToEvenDown", Variant(Currency::FromRaw(25000)), true, 2},
    {"NegativeCurrencyTie", Variant(Currency::FromRaw(-15000)), true, -2},
    {"StringWithBlanks", Variant("  17 "), true, 17},
    {"LargestInt64String", Variant("9223372036854775807"), true, std::numeric_limits<int64_t>::max()},
    {"DecimalStringRounds", Variant("2.5"), true, 2},
    {"DateIsItsDayCount", Variant::FromDateTime(45351.75), true, 45352},
    {"TextIsNotANumber", Variant("abc"), false, 0},
    {"DoubleBeyondRange", Variant(1e30), false, 0},
    {"NotANumber", Variant(std::numeric_limits<double>::quiet_NaN()), false, 0},
    {"StringBeyondRange", Variant("1e30"), false, 0},
};

class VariantAsInt64 : public testing::TestWithParam<IntCase> {};

TEST_P(VariantAsInt64, RoundsTiesToEvenOrRaises) {
  const auto& c = GetParam();
  if (c.Valid) EXPECT_EQ(c.Value.AsInt64(), c.Expected);
  else EXPECT_THROW(c.Value.AsInt64(), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Table, VariantAsInt64, testing::ValuesIn(kInts), CaseName<IntCase>);

struct TextCase {
  const char* Name;
  Variant Value;
  const char* Text;
};

const TextCase kTexts[] = {
    {"NullIsEmpty", Variant(), ""},
    {"True", Variant(true), "True"},
    {"False", Variant(false), "False"},
    {"Integer", Variant(-5), "-5"},
    {"DoubleShortest", Variant(0.1), "0.1"},
    {"CurrencyWithoutTrailingZeros", Variant(Currency::FromRaw(125000)), "12.5"},
    {"String", Variant("as is"), "as is"},
    {"DateWithTime", Variant::FromDateTime(kMon), "2/5/2024 1:04:09 PM"},
    {"DateAtMidnight", Variant::FromDateTime(45327), "2/5/2024"},
};

class VariantAsString : public testing::TestWithParam<TextCase> {};

TEST_P(VariantAsString, UsesThePlatformTextOfEachType) {
  EXPECT_EQ(GetParam().Value.AsString(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, VariantAsString, testing::ValuesIn(kTexts), CaseName<TextCase>);

TEST(Variant, NumbersInTextFollowTheDecimalSeparator) {
  TLocaleSettingsSaver saver;
  DecimalSeparator = ',';
  EXPECT_EQ(Variant("1,5").AsDouble(), 1.5);
  EXPECT_EQ(Variant("1,25").AsCurrency().Raw(), 12500);
  EXPECT_THROW(Variant("1.5").AsDouble(), EConvertError);
  EXPECT_EQ(Variant(1.5).AsString(), "1,5");
  EXPECT_EQ(Variant(Currency::FromRaw(15000)).AsString(), "1,5");
}

TEST(Variant, DoubleReadsEveryNumberKind) {
  EXPECT_EQ(Variant().AsDouble(), 0.0);
  EXPECT_EQ(Variant(true).AsDouble(), 1.0);
  EXPECT_EQ(Variant(int64_t(1) << 53).AsDouble(), 9007199254740992.0);
  EXPECT_EQ(Variant(Currency::FromRaw(1000)).AsDouble(), 0.1);
  EXPECT_EQ(Variant::FromDateTime(-1.25).AsDouble(), -1.25);
  EXPECT_EQ(Variant(" -2.5e3 ").AsDouble(), -2500.0);
  EXPECT_THROW(Variant("").AsDouble(), EConvertError);
  EXPECT_THROW(Variant("1e4000").AsDouble(), EConvertError);
}

struct CurrencyCase {
  const char* Name;
  Variant Value;
  bool Valid;
  int64_t Raw;
};

const CurrencyCase kCurrencies[] = {
    {"NullIsZero", Variant(), true, 0},
    {"TrueIsOne", Variant(true), true, 10000},
    {"Integer", Variant(-3), true, -30000},
    {"DoubleRoundsOnItsBinaryValue", Variant(0.00005), true, 1},
    {"DecimalTextTieRoundsToEven", Variant("1.00005"), true, 10000},
    {"TextWithExponent", Variant("1e3"), true, 10000000},
    {"IntegerBeyondRange", Variant(int64_t(922337203685478)), false, 0},
    {"DoubleBeyondRange", Variant(1e20), false, 0},
    {"NotANumber", Variant(std::numeric_limits<double>::quiet_NaN()), false, 0},
    {"Text", Variant("ten"), false, 0},
};

class VariantAsCurrency : public testing::TestWithParam<CurrencyCase> {};

TEST_P(VariantAsCurrency, ConvertsExactlyOrRaises) {
  const auto& c = GetParam();
  if (c.Valid) EXPECT_EQ(c.Value.AsCurrency().Raw(), c.Raw);
  else EXPECT_THROW(c.Value.AsCurrency(), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Table, VariantAsCurrency, testing::ValuesIn(kCurrencies), CaseName<CurrencyCase>);

struct BoolCase {
  const char* Name;
  Variant Value;
  bool Valid;
  bool Expected;
};

const BoolCase kBools[] = {
    {"NullIsFalse", Variant(), true, false},
    {"TrueText", Variant("true"), true, true},
    {"FalseTextAnyCase", Variant(" FALSE "), true, false},
    {"ZeroText", Variant("0"), true, false},
    {"NumberText", Variant("2"), true, true},
    {"ZeroDouble", Variant(0.0), true, false},
    {"NonZeroInteger", Variant(-1), true, true},
    {"SmallCurrency", Variant(Currency::FromRaw(1)), true, true},
    {"OtherText", Variant("yes"), false, false},
};

class VariantAsBoolean : public testing::TestWithParam<BoolCase> {};

TEST_P(VariantAsBoolean, ReadsNumbersAndTheWordsTrueAndFalse) {
  const auto& c = GetParam();
  if (c.Valid) EXPECT_EQ(c.Value.AsBoolean(), c.Expected);
  else EXPECT_THROW(c.Value.AsBoolean(), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Table, VariantAsBoolean, testing::ValuesIn(kBools), CaseName<BoolCase>);

TEST(Variant, DateTimeReadsNumbersLocaleTextAndIsoText) {
  EXPECT_EQ(Variant().AsDateTime(), 0);
  EXPECT_EQ(Variant::FromDateTime(kMon).AsDateTime(), kMon);
  EXPECT_EQ(Variant(45327.5).AsDateTime(), 45327.5);
  EXPECT_EQ(Variant(45327).AsDateTime(), 45327);
  EXPECT_EQ(Variant("2/5/2024").AsDateTime(), 45327);
  EXPECT_NEAR(Variant("2024-02-05 13:04:09").AsDateTime(), kMon, 1e-9);
  for (const Variant& bad : {Variant(true), Variant("abc"), Variant(1e10), Variant("2/30/2024")})
    EXPECT_THROW(bad.AsDateTime(), EConvertError) << bad.AsString();
}

TEST(Variant, ConversionErrorNamesTheValueAndBothTypes) {
  try {
    Variant("abc").AsInt64();
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (String) 'abc' into type (Int64)");
  }
  try {
    Variant(1e20).AsCurrency();
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (Double) 1E20 into type (Currency)");
  }
}

struct EqualityCase {
  const char* Name;
  Variant A, B;
  bool Equal;
};

const EqualityCase kEquality[] = {
    {"NullEqualsNull", Variant(), Variant(), true},
    {"NullIsNotZero", Variant(), Variant(0), false},
    {"NullIsNotEmptyText", Variant(), Variant(""), false},
    {"IntegerEqualsSameDouble", Variant(1), Variant(1.0), true},
    {"IntegerEqualsSameCurrency", Variant(7), Variant(Currency::FromInt(7)), true},
    {"IntegerIsNotFractionalCurrency", Variant(1), Variant(Currency::FromRaw(15000)), false},
    {"CurrencyEqualsTheDoubleOfTheSameDecimal", Variant(Currency::FromRaw(1000)), Variant(0.1), true},
    {"CurrencyIsNotANearbyDouble", Variant(Currency::FromRaw(1000)), Variant(0.10000001), false},
    {"LargeIntegerComparesExactly", Variant((int64_t(1) << 53) + 1), Variant(9007199254740992.0), false},
    {"BooleanIsNotANumber", Variant(true), Variant(1), false},
    {"TextIsCaseSensitive", Variant("a"), Variant("A"), false},
    {"TextIsNotANumber", Variant("1"), Variant(1), false},
    {"SameDates", Variant::FromDateTime(kMon), Variant::FromDateTime(kMon), true},
    {"DateIsNotADouble", Variant::FromDateTime(1.0), Variant(1.0), false},
    {"DifferentDoubles", Variant(0.5), Variant(0.25), false},
};

class VariantEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(VariantEquality, ComparesTypeAndValueAndNumbersByValue) {
  const auto& c = GetParam();
  EXPECT_EQ(c.A == c.B, c.Equal);
  EXPECT_EQ(c.B == c.A, c.Equal) << "equality is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Table, VariantEquality, testing::ValuesIn(kEquality), CaseName<EqualityCase>);

} // namespace
