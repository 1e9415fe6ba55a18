// Currency text: every symbol placement and negative form, the three overloads agreeing, and
// the reader taking back everything the formatters write.
#include "base/QORCurrency.h"
#include "base/QORSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;

namespace {

class CurrencyFormatTest : public ::testing::Test {
protected:
  vcl::TLocaleSettingsSaver Locale;
  TQORFormatSaver Format;
};

struct TCurrencySettings {
  const char* Name;
  vcl::Char Thousands, Decimal;
  const char* Symbol;
  bool UseSymbol, BlankWhenZero;
};

const TCurrencySettings AllSettings[] = {
    {"US dollars", U',', U'.', "$", true, false},
    {"euros with German separators", U'.', U',', "€", true, false},
    {"Swiss francs whose symbol holds the decimal point", U'\'', U'.', "Fr.", true, false},
    {"Swedish crowns with blank grouping", U' ', U',', "kr", true, false},
    {"no symbol", U',', U'.', "$", false, false},
    {"blank zero", U',', U'.', "$", true, true},
};

const long double Amounts[] = {0.0L, 1234.5L, -1234.5L, 0.01L, -0.01L, 21474836.47L, -9.99L,
                               1e9L, -0.004L, 12.345L, 999999.995L};

} // namespace

TEST_F(CurrencyFormatTest, EveryPlacementAndNegativeFormLooksAsNamed) {
  const char* positive[4] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
  const char* negative[16] = {"($1,234.50)", "-$1,234.50", "$-1,234.50", "$1,234.50-", "(1,234.50$)", "-1,234.50$",
                              "1,234.50-$",  "1,234.50$-", "-1,234.50 $", "-$ 1,234.50", "1,234.50 $-", "$ 1,234.50-",
                              "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)"};
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    Format.Currency("$", static_cast<TCurrencyFormatType>(f), nfParenSymbolBefore);
    EXPECT_EQ(Currency2CEStr(1234.5L), positive[f]);
    EXPECT_EQ(Currency2EStr(1234.5L, 0), String(positive[f]).replace(String(positive[f]).find("1,234.50"), 8, "1235"));
  }
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    Format.Currency("$", cfSymbolBefore, static_cast<TNegativeFormatType>(n));
    EXPECT_EQ(Currency2CEStr(-1234.5L), negative[n]);
  }
}

TEST_F(CurrencyFormatTest, SwitchesDecideSymbolBlankAndSign) {
  EXPECT_EQ(Currency2EStr(-1234.5L), "($1234.50)");
  Format.UseCurrencySymbol(false);
  EXPECT_EQ(Currency2EStr(-1234.5L), "-1234.50");
  EXPECT_EQ(Currency2CEStr(1234.5L), "1,234.50");
  Format.BlankWhenZero(true).NumPosSign(true);
  EXPECT_EQ(Currency2EStr(0.0L), "");
  EXPECT_EQ(Currency2EStr(-0.001L), "");   // shown as zero
  EXPECT_EQ(Currency2EStr(5.0L), "5.00");  // no plus sign in amounts
}

TEST_F(CurrencyFormatTest, ExtendedLibraryAndPlatformAmountsGiveTheSameText) {
  // Default decimals: two for the library currency, four for the platform's.
  EXPECT_EQ(Currency2EStr(TQORCurrency(1234)), "$12.34");
  EXPECT_EQ(Currency2EStr(vcl::Currency::FromRaw(123456)), "$12.3456");
  // Even the extreme platform amounts keep all four decimals on their way through Extended.
  EXPECT_EQ(Currency2CEStr(vcl::Currency::FromRaw(INT64_MAX)), "$922,337,203,685,477.5807");
  EXPECT_EQ(Str2Currency(Currency2EStr(vcl::Currency::FromRaw(-INT64_MAX))).Raw(), -INT64_MAX);
  const int64_t raws[] = {0, 1, -1, 123450, -123450, 5000, 125, 922337203685477, -922337203685477};
  for (int n = 0; n < 16; n += 5) {
    Format.Currency("€", cfSymbolAfterSpace, static_cast<TNegativeFormatType>(n));
    for (int64_t raw : raws) {
      const vcl::Currency c = vcl::Currency::FromRaw(raw * 100);
      const long double x = static_cast<long double>(raw) / 100.0L;
      SCOPED_TRACE(std::to_string(raw) + " form " + std::to_string(n));
      for (int d : {0, 1, 2, 4}) {
        EXPECT_EQ(Currency2EStr(c, d), Currency2EStr(x, d));
        EXPECT_EQ(Currency2CEStr(c, d), Currency2CEStr(x, d));
      }
      if (raw >= INT32_MIN && raw <= INT32_MAX) {
        const TQORCurrency q(static_cast<int32_t>(raw));
        EXPECT_EQ(Currency2EStr(q), Currency2EStr(x));
        EXPECT_EQ(Currency2CEStr(q, 4), Currency2CEStr(x, 4));
      }
    }
  }
}

TEST_F(CurrencyFormatTest, EveryFormattedAmountParsesBack) {
  for (const TCurrencySettings& s : AllSettings) {
    for (int f = 0; f < 4; ++f) {
      for (int n = 0; n < 16; ++n) {
        TQORFormatSaver scope;
        scope.Separators(s.Thousands, s.Decimal)
            .UseCurrencySymbol(s.UseSymbol)
            .BlankWhenZero(s.BlankWhenZero)
            .Currency(s.Symbol, static_cast<TCurrencyFormatType>(f), static_cast<TNegativeFormatType>(n));
        for (long double x : Amounts) {
          for (int d : {0, 2, 4}) {
            using TFn = String (*)(long double, int);
            for (TFn fn : {static_cast<TFn>(&Currency2EStr), static_cast<TFn>(&Currency2CEStr)}) {
              const String text = fn(x, d);
              SCOPED_TRACE(String(s.Name) + " " + std::to_string(f) + "/" + std::to_string(n) + " '" + text + "'");
              const vcl::Currency back = Str2Currency(text);
              const long double step = std::pow(10.0L, -d);
              EXPECT_LE(std::fabs(back.ToExtended() - x), 0.5L * step + 1e-9L);
              EXPECT_EQ(fn(back.ToExtended(), d), text);
            }
          }
        }
      }
    }
  }
}

TEST_F(CurrencyFormatTest, ReaderTakesTextWithoutSymbolAndRoundsFurtherDecimalsToEven) {
  struct Row {
    const char* Name;
    const char* Text;
    int64_t Raw;
  } rows[] = {
      {"empty", "", 0},
      {"lone minus", "-", 0},
      {"symbol alone", "$", 0},
      {"empty brackets", "()", 0},
      {"no symbol", "12.5", 125000},
      {"grouping without symbol", "-1,234.5", -12345000},
      {"trailing minus", "7-", -70000},
      {"five decimals, tie to even down", "0.00005", 0},
      {"five decimals, tie to even up", "0.00015", 2},
      {"beyond the tie", "0.000051", 1},
      {"largest", "922337203685477.5807", INT64_MAX},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(Str2Currency(r.Text).Raw(), r.Raw);
  }
  const char* bad[] = {"abc", "$$1", "(1", "(-1)", "1.2.3", "--1", "1e3", "922337203685477.5808", "€1"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    EXPECT_THROW(Str2Currency(t), vcl::EConvertError);
  }
}

TEST_F(CurrencyFormatTest, LibraryCurrencyCountsHundredthsAndAgreesWithItsText) {
  EXPECT_EQ(Currency2Float(TQORCurrency(-1234)), -12.34L);
  EXPECT_EQ(Currency2Float(vcl::Currency::FromRaw(-123456)), -12.3456L);
  const long double values[] = {12.345L, 0.125L, -0.125L, 2.675L, 21474836.47L, -21474836.48L, 0.005L};
  for (long double x : values) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_EQ(Float2QORCurrency(x), Str2QORCurrency(Currency2EStr(x, 2)));
  }
  EXPECT_EQ(Str2QORCurrency("$1,234.56").Raw(), 123456);
  EXPECT_EQ(Str2QORCurrency("(0.015)").Raw(), -2);
  EXPECT_THROW(Float2QORCurrency(21474836.48L), vcl::EConvertError);
  EXPECT_THROW(Float2QORCurrency(1e300L), vcl::EConvertError);
  EXPECT_THROW(Str2QORCurrency("30000000"), vcl::EConvertError);
}

TEST_F(CurrencyFormatTest, CurrencySettingsComeFromThePlatform) {
  vcl::CurrencyString = "£";
  vcl::CurrencyFormat = 3;
  vcl::NegCurrFormat = 8;
  String s;
  TCurrencyFormatType f;
  TNegativeFormatType n;
  GetCurrencySettings(s, f, n);
  EXPECT_EQ(s, "£");
  EXPECT_EQ(f, cfSymbolAfterSpace);
  EXPECT_EQ(n, nfMinusSpaceSymbolAfter);
  LoadQORCurrencySettings();
  EXPECT_EQ(QORCurrencyFormatType, cfSymbolAfterSpace);
  EXPECT_EQ(QORNegativeFormatType, nfMinusSpaceSymbolAfter);
}
