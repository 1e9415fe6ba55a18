// The digit generation and the number reader take short cuts for the common cases (std::to_chars
// for values that are doubles, one exact division for short decimals); each must give exactly the
// text printf gives and the value strtold gives, ties and signs included.
#include "base/QORNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace {

using namespace qor::numtext;

std::string PrintfDigits(const char* Fmt, int Decimals, long double X) {
  char buf[512];
  std::snprintf(buf, sizeof buf, Fmt, Decimals, std::fabs(X));
  return buf;
}

long double Strtold(const std::string& S) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(S.c_str(), nullptr, c);
}

bool SameBits(long double A, long double B) { return A == B && std::signbit(A) == std::signbit(B); }

// Doubles of every kind of magnitude; ties at the printed decimals are rounded half away from zero
// on purpose and are checked apart.
TEST(NumberText, DoubleValuesPrintAsPrintfDoes) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 20);
  for (int i = 0; i < 20000; ++i) {
    const double d = mantissa(rng) * std::pow(10.0, exponent(rng));
    for (int decimals : {0, 2, 4, 9, 17}) {
      const long double x = d;
      const long double y = std::ldexp(x, decimals + 1);
      const bool tie = y < 0x1p64L && std::fmod(y, 2.0L) == 1.0L;
      if (!tie) {
        ASSERT_EQ(FixedDigits(x, decimals), PrintfDigits("%.*Lf", decimals, x)) << d << " " << decimals;
      }
      std::string sci = PrintfDigits("%.*Le", decimals, x);
      sci[sci.find('e')] = 'E';
      ASSERT_EQ(SciDigits(x, decimals), sci) << d << " " << decimals;
    }
  }
}

TEST(NumberText, TiesAndEdgesOfTheFastPath) {
  struct TCase {
    const char* Name;
    long double X;
    int Decimals;
    const char* Fixed;
  } const cases[] = {
      {"tie rounds away from zero", 0.125L, 2, "0.13"},
      {"a value no double holds", 9.995L, 2, nullptr},
      {"exact tie carries", 0.5L, 0, "1"},
      {"negative zero prints as zero", -0.0L, 2, "0.00"},
      {"largest double", 1.7976931348623157e308L, 0, nullptr},
      {"smallest subnormal", 4.9406564584124654e-324L, 2, "0.00"},
      {"long double beyond a double", 1e400L, 1, nullptr},
      {"long double between doubles", 0.1L, 25, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string expected = c.Fixed ? c.Fixed : PrintfDigits("%.*Lf", c.Decimals, c.X);
    EXPECT_EQ(FixedDigits(c.X, c.Decimals), expected);
  }
}

TEST(NumberText, ShortDecimalsReadAsStrtoldReadsThem) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<uint64_t> digits(0, 9999999999999999999ULL);
  std::uniform_int_distribution<int> point(0, 20);
  for (int i = 0; i < 50000; ++i) {
    std::string s = std::to_string(digits(rng) >> (i % 40));
    const int p = std::min<int>(point(rng), static_cast<int>(s.size()));
    if (p > 0) s.insert(s.size() - static_cast<size_t>(p), ".");
    if (i % 3 == 0) s = "-" + s;
    long double v = 0;
    ASSERT_TRUE(ReadAsciiNumber(s, v)) << s;
    ASSERT_TRUE(SameBits(v, Strtold(s))) << s;
  }
  struct TCase {
    const char* Name;
    const char* Text;
  } const cases[] = {
      {"nineteen digits", "9999999999999999999"},
      {"twenty digits take the general path", "18446744073709551616"},
      {"twenty-seven decimals", "0.123456789012345678901234567"},
      {"more decimals than the exact powers", "0.0000000000000000000000000001"},
      {"negative zero", "-0.00"},
      {"plus sign", "+12.5"},
      {"bare point after digits", "12."},
      {"point first", ".5"},
      {"exponent takes the general path", "1.5E3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    long double v = 0;
    ASSERT_TRUE(ReadAsciiNumber(c.Text, v));
    EXPECT_TRUE(SameBits(v, Strtold(c.Text)));
  }
  long double v = 0;
  EXPECT_FALSE(ReadAsciiNumber(".", v));
  EXPECT_FALSE(ReadAsciiNumber("1.2.3", v));
  EXPECT_FALSE(ReadAsciiNumber("-", v));
}

} // namespace
