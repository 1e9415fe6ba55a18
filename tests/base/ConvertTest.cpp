// Number, hex and IP conversions: exact texts, round trips under every separator and switch
// setting, and the parse errors.
#include "base/QORConvert.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace qor;

namespace {

struct TSettings {
  const char* Name;
  vcl::Char Thousands;
  vcl::Char Decimal;
  bool BlankWhenZero;
  bool PosSign;
};

// US, German, a narrow no-break space for thousands, and both switches on.
const TSettings AllSettings[] = {
    {"US", U',', U'.', false, false},
    {"German", U'.', U',', false, false},
    {"NarrowSpace", U'\u202F', U'.', false, false},
    {"BlankAndPlus", U',', U'.', true, true},
    {"GermanBlankAndPlus", U'.', U',', true, true},
};

class ConvertTest : public ::testing::Test {
protected:
  vcl::TLocaleSettingsSaver Locale;
  TQORFormatSaver Format;
  void Use(const TSettings& S) {
    Format.Separators(S.Thousands, S.Decimal).BlankWhenZero(S.BlankWhenZero).NumPosSign(S.PosSign);
  }
};

struct TFloatFormatter {
  const char* Name;
  String (*Fn)(long double, int);
  bool Trims;
};
const TFloatFormatter FloatFormatters[] = {
    {"Float2EStr", &Float2EStr, false},       {"Float2EStr2", &Float2EStr2, true},
    {"Float2CEStr", &Float2CEStr, false},     {"Float2CEStr2", &Float2CEStr2, true},
    {"SciFloat2EStr", &SciFloat2EStr, false}, {"SciFloat2EStr2", &SciFloat2EStr2, true},
};

const long double FloatValues[] = {0.0L,           -0.0L,        1.0L,          -1.0L,     0.5L,
                                   1234567.891L,   -9876543210.123456789L,      1e18L,     -1e-7L,
                                   123.456789012345L, 999.995L,  1e30L,         -4.9e-3L,  0.001L};
const int DecimalCounts[] = {0, 2, 4, 9};

} // namespace

TEST_F(ConvertTest, IntegerTextsFollowSeparatorsAndSwitches) {
  struct Row {
    const char* Name;
    TSettings S;
    int64_t V;
    const char* E;
    const char* C;
  } rows[] = {
      {"zero", AllSettings[0], 0, "0", "0"},
      {"negative grouped", AllSettings[0], -1234567, "-1234567", "-1,234,567"},
      {"three digits stay ungrouped", AllSettings[0], 999, "999", "999"},
      {"German grouping", AllSettings[1], 1234567, "1234567", "1.234.567"},
      {"multi-byte separator", AllSettings[2], -1000, "-1000", "-1\u202F000"},
      {"blank zero", AllSettings[3], 0, "", ""},
      {"plus sign", AllSettings[3], 1000, "+1000", "+1,000"},
      {"most negative", AllSettings[0], INT64_MIN, "-9223372036854775808", "-9,223,372,036,854,775,808"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Use(r.S);
    EXPECT_EQ(Int2EStr(r.V), r.E);
    EXPECT_EQ(Int2CEStr(r.V), r.C);
  }
}

TEST_F(ConvertTest, IntegerTextsParseBackUnderEverySetting) {
  const int64_t values[] = {0, 1, -1, 7, 999, 1000, -1000, 1234567, -98765432101LL, INT64_MAX, INT64_MIN};
  for (const TSettings& s : AllSettings) {
    Use(s);
    for (int64_t v : values) {
      SCOPED_TRACE(String(s.Name) + " " + std::to_string(v));
      EXPECT_EQ(Str2Int64(Int2EStr(v)), v);
      EXPECT_EQ(Str2Int64(Int2CEStr(v)), v);
    }
  }
}

TEST_F(ConvertTest, IntegerParserAcceptsWhatTypingProducesAndRejectsTheRest) {
  struct Row {
    const char* Name;
    const char* Text;
    int64_t Expected;
  } ok[] = {{"empty", "", 0},          {"lone minus", "-", 0},    {"lone plus", "+", 0},
            {"zero padded", "-007", -7}, {"plus padded", "+07", 7}, {"blanks", "  42 ", 42},
            {"grouped", "1,234,567", 1234567}, {"odd grouping while typing", "12,34", 1234}};
  for (const Row& r : ok) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(Str2Int64(r.Text), r.Expected);
  }
  const char* bad[] = {"abc", "1.5", "12a", "--1", "1 2", "9223372036854775808", "-9223372036854775809", "0x10"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    EXPECT_THROW(Str2Int64(t), vcl::EConvertError);
  }
}

TEST_F(ConvertTest, WordParserGivesZeroForTextThatIsNotANumber) {
  struct Row {
    const char* Text;
    uint16_t Expected;
  } rows[] = {{"12", 12}, {"+3", 3}, {"0012", 12}, {"1,000", 1000}, {"abc", 0}, {"", 0},
              {"Jan", 0}, {"-3", 0}, {"1.5", 0}, {"70000", 65535}, {"99999999999999999999", 65535}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    EXPECT_EQ(Str2Word(r.Text), r.Expected);
  }
}

TEST_F(ConvertTest, FloatTextsMatchTheSettings) {
  struct Row {
    const char* Name;
    int Settings;
    String (*Fn)(long double, int);
    long double X;
    int D;
    const char* Expected;
  } rows[] = {
      {"fixed decimals", 0, &Float2EStr, 2.5L, 4, "2.5000"},
      {"trimmed decimals", 0, &Float2EStr2, 2.5L, 4, "2.5"},
      {"trimmed to a whole", 0, &Float2EStr2, 3.0L, 3, "3"},
      {"grouped", 0, &Float2CEStr, -1234567.891L, 2, "-1,234,567.89"},
      {"German grouped", 1, &Float2CEStr, -1234567.891L, 2, "-1.234.567,89"},
      {"German trimmed grouped", 1, &Float2CEStr2, 1234.5L, 3, "1.234,5"},
      {"no decimals rounds", 0, &Float2EStr, 2.5001L, 0, "3"},
      {"shown zero has no sign", 0, &Float2EStr, -0.001L, 2, "0.00"},
      {"shown zero is blank", 3, &Float2EStr, 0.001L, 2, ""},
      {"plus sign", 3, &Float2EStr, 1.5L, 2, "+1.50"},
      {"negative keeps minus under plus", 3, &Float2CEStr, -1500.0L, 1, "-1,500.0"},
      {"scientific", 0, &SciFloat2EStr, 1500.0L, 2, "1.50E+03"},
      {"scientific trimmed", 0, &SciFloat2EStr2, 1500.0L, 4, "1.5E+03"},
      {"scientific small negative", 1, &SciFloat2EStr, -0.000123L, 1, "-1,2E-04"},
      {"scientific zero blank", 3, &SciFloat2EStr, 0.0L, 2, ""},
      {"scientific plus", 3, &SciFloat2EStr2, 2e10L, 3, "+2E+10"},
      {"not a number", 0, &Float2EStr, std::numeric_limits<long double>::quiet_NaN(), 2, "NAN"},
      {"minus infinity", 0, &Float2CEStr, -std::numeric_limits<long double>::infinity(), 2, "-INF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Use(AllSettings[r.Settings]);
    EXPECT_EQ(r.Fn(r.X, r.D), r.Expected);
  }
}

// The shown text reads back to the value at the shown precision, and showing that value again
// gives the same text: a control never drifts when its own text is converted back.
TEST_F(ConvertTest, EveryFloatFormatterParsesBackUnderEverySetting) {
  for (const TSettings& s : AllSettings) {
    Use(s);
    for (const TFloatFormatter& f : FloatFormatters) {
      for (long double x : FloatValues) {
        for (int d : DecimalCounts) {
          const String text = f.Fn(x, d);
          SCOPED_TRACE(String(s.Name) + " " + f.Name + " d=" + std::to_string(d) + " '" + text + "'");
          const long double back = Str2Float(text);
          EXPECT_EQ(f.Fn(back, d), text);
          if (text.empty()) {
            EXPECT_EQ(back, 0.0L);
          } else if (f.Fn != &SciFloat2EStr && f.Fn != &SciFloat2EStr2) {
            EXPECT_LE(std::fabs(back - x), 0.5L * std::pow(10.0L, -d) * 1.0000001L + std::fabs(x) * 1e-18L);
          } else {
            EXPECT_LE(std::fabs(back - x), std::fabs(x) * 0.5L * std::pow(10.0L, -d) * 1.0000001L);
          }
        }
      }
    }
  }
}

TEST_F(ConvertTest, FloatParserReadsSignsExponentsGroupingAndPercent) {
  struct Row {
    const char* Name;
    int Settings;
    const char* Text;
    long double Expected;
  } rows[] = {
      {"empty", 0, "", 0},
      {"lone minus", 0, "-", 0},
      {"lone plus", 0, "+", 0},
      {"exponent", 0, "1.5E3", 1500},
      {"lower-case exponent with sign", 0, "1.5e+3", 1500},
      {"negative exponent", 0, "-25e-1", -2.5L},
      {"leading zeros", 0, "-0012.5", -12.5L},
      {"plus", 0, "+7", 7},
      {"percent", 0, "12.50%", 12.5L},
      {"percent with blanks", 0, " 12.5 % ", 12.5L},
      {"grouped", 0, "1,234.5", 1234.5L},
      {"German grouped", 1, "-1.234,5", -1234.5L},
      {"point only before", 0, ".5", 0.5L},
      {"point only after", 0, "5.", 5},
      {"narrow space grouping", 2, "1\u202F000.25", 1000.25L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Use(AllSettings[r.Settings]);
    EXPECT_EQ(Str2Float(r.Text), r.Expected);
  }
}

TEST_F(ConvertTest, FloatParserRejectsTextItCannotRead) {
  struct Row {
    const char* Name;
    int Settings;
    const char* Text;
  } rows[] = {
      {"dangling exponent", 0, "1.5E"},   {"two points", 0, "1.2.3"},        {"letters", 0, "abc"},
      {"overflow", 0, "1e99999"},         {"infinity", 0, "inf"},           {"nan", 0, "nan"},
      {"hex float", 0, "0x1p3"},          {"two percent signs", 0, "12%%"}, {"point under comma decimals", 2, "1,5"},
      {"German comma twice", 1, "1,2,3"}, {"sign inside", 0, "1-2"},        {"blank inside", 0, "1 2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    Use(AllSettings[r.Settings]);
    EXPECT_THROW(Str2Float(r.Text), vcl::EConvertError);
  }
}

TEST_F(ConvertTest, HexTextsParseBack) {
  EXPECT_EQ(Int2ZHex(255, 8), "000000FF");
  EXPECT_EQ(Int2ZHex(0xDEADBEEF, 4), "DEADBEEF");
  EXPECT_EQ(Int2EHex(0xABC), "ABC");
  EXPECT_EQ(Int2EHex(0), "0");
  for (const TSettings& s : AllSettings) {
    Use(s);
    for (uint32_t v : {0u, 1u, 255u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
      SCOPED_TRACE(String(s.Name) + " " + std::to_string(v));
      EXPECT_EQ(Hex2LWord(Int2ZHex(v, 8)), v);
      EXPECT_EQ(Hex2LWord(Int2EHex(v)), v);
    }
  }
  Use(AllSettings[3]);
  EXPECT_EQ(Int2EHex(0), "");
}

TEST_F(ConvertTest, HexParserAcceptsEitherCaseAndLeadingZerosOnly) {
  EXPECT_EQ(Hex2LWord("ff"), 255u);
  EXPECT_EQ(Hex2LWord("00000000FFFFFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(Hex2LWord(""), 0u);
  EXPECT_EQ(Hex2LWord("-"), 0u);
  for (const char* t : {"G1", "1FFFFFFFF", "-1", "0x10", "1 2"}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(Hex2LWord(t), vcl::EConvertError);
  }
}

TEST_F(ConvertTest, IPTextsParseBackAndBadTextRaisesOnlyWhileAsked) {
  EXPECT_EQ(LWord2IPStr(0xC0A80001u), "192.168.0.1");
  for (uint32_t v : {0u, 1u, 0xC0A80001u, 0xFFFFFFFFu, 0x0A000001u}) EXPECT_EQ(IPStr2LWord(LWord2IPStr(v)), v);
  EXPECT_EQ(IPStr2LWord(" 010.000.000.001 "), 0x0A000001u);
  const char* bad[] = {"256.1.1.1", "1.2.3", "1.2.3.4.5", "a.b.c.d", "1..2.3", "1.2.3.4.", "1234.1.1.1", "-1.2.3.4"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    QORRaiseIPError = false;
    EXPECT_EQ(IPStr2LWord(t), 0u);
    QORRaiseIPError = true;
    EXPECT_THROW(IPStr2LWord(t), vcl::EConvertError);
  }
  EXPECT_EQ(IPStr2LWord(""), 0u);   // still raising: empty text and a lone sign are 0
  EXPECT_EQ(IPStr2LWord(" + "), 0u);
  Use(AllSettings[3]);
  EXPECT_EQ(LWord2IPStr(0), "");
}

TEST_F(ConvertTest, StringHelpersCountCharacters) {
  EXPECT_EQ(PadChLeftStr("7", U'0', 3), "007");
  EXPECT_EQ(PadChLeftStr("é1", U'0', 4), "00é1");
  EXPECT_EQ(PadChLeftStr("12345", U'0', 3), "12345");
  EXPECT_EQ(LeftStr("äbc", 2), "äb");
  EXPECT_EQ(LeftStr("abc", 0), "");
  EXPECT_EQ(RightAfterStr("1.234", 2), "234");
  EXPECT_EQ(RightAfterStr("€.50", 2), "50");
  EXPECT_EQ(RightAfterStr("abc", 5), "");
  EXPECT_EQ(QORPosCh(U'.', "1.23"), 2);
  EXPECT_EQ(QORPosCh(U',', "€1,5"), 3);
  EXPECT_EQ(QORPosCh(U'x', "1.23"), 0);
  EXPECT_EQ(StripThousandSeparators("1,234,567.5"), "1234567.5");
  Use(AllSettings[2]);
  EXPECT_EQ(StripThousandSeparators("1\u202F234\u202F567"), "1234567");
}

TEST_F(ConvertTest, ProperCaseStartsEveryWord) {
  struct Row {
    const char* In;
    const char* Out;
  } rows[] = {{"hello WORLD", "Hello World"}, {"jean-luc o'neil", "Jean-Luc O'neil"},
              {"élan vital", "Élan Vital"},  {"3rd street", "3rd Street"},
              {"", ""},                      {"  mIxEd  ", "  Mixed  "}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.In);
    EXPECT_EQ(QORProperStr(r.In), r.Out);
  }
}

TEST_F(ConvertTest, ValueListsMatchAndExtractAlternatives) {
  EXPECT_TRUE(ValueMatch("True;Yes;T", "yes"));
  EXPECT_TRUE(ValueMatch("True; Yes ;T", " Yes"));
  EXPECT_FALSE(ValueMatch("True;Yes;T", "Ye"));
  EXPECT_FALSE(ValueMatch("True;Yes;T", ""));
  EXPECT_TRUE(ValueMatch("a||b", "b", U'|'));
  EXPECT_TRUE(ValueMatch("a||b", "", U'|'));   // the empty alternative
  EXPECT_EQ(ExtractValue("True;Yes;T", 1), "True");
  EXPECT_EQ(ExtractValue("True;Yes;T", 3), "T");
  EXPECT_EQ(ExtractValue("True;Yes;T", 4), "");
  EXPECT_EQ(ExtractValue("True;Yes;T", 0), "");
  EXPECT_EQ(ExtractValue("Only", 1), "Only");
}

TEST(Float2EStr, ExactTiesRoundAwayFromZero) {
  vcl::TLocaleSettingsSaver locale;
  TQORFormatSaver format;
  EXPECT_EQ(Float2EStr(0.125L, 2), "0.13");
  EXPECT_EQ(Float2EStr(-0.125L, 2), "-0.13");
  EXPECT_EQ(Float2EStr(2.5L, 0), "3");
  EXPECT_EQ(Float2CEStr(1234.5L, 0), "1,235");
  // Not a tie in binary: 0.145 is stored a little below, so it rounds down as printed.
  EXPECT_EQ(Float2EStr(0.145L, 2), "0.14");
}
