// The grouped formatter and the parser against a plain reference model over many generated
// values, with a deliberately wrong model that the comparison must catch.
#include "base/QORConvert.h"
#include "base/QORSettings.h"

#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace qor;

namespace {

// Reference: the C library's digits far past the wanted decimals, rounded half away from zero
// by hand, then a separator before every group of GroupSize digits counted from the point.
String ModelGrouped(long double X, int Decimals, const String& Thou, const String& Dec, int GroupSize) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.*Lf", Decimals + 30, std::fabs(X));
  String digits = buf;
  const bool negative = std::signbit(X);
  const size_t cut = digits.find('.') + (Decimals > 0 ? static_cast<size_t>(Decimals) + 1 : 0);
  const bool up = digits[digits.find('.') + static_cast<size_t>(Decimals) + 1] >= '5';
  digits.resize(cut);
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  if (up) {
    size_t i = digits.size();
    while (i-- > 0) {
      if (digits[i] == '.') continue;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  const size_t point = digits.find('.');
  String whole = digits.substr(0, point), frac = point == String::npos ? "" : digits.substr(point + 1);
  String grouped;
  int count = 0;
  for (size_t i = whole.size(); i-- > 0;) {
    if (count == GroupSize) {
      grouped.insert(0, Thou);
      count = 0;
    }
    grouped.insert(grouped.begin(), whole[i]);
    ++count;
  }
  const bool zero = whole.find_first_not_of('0') == String::npos && frac.find_first_not_of('0') == String::npos;
  String out = (negative && !zero) ? "-" : "";
  out += grouped;
  if (!frac.empty()) out += Dec + frac;
  return out;
}

// A fixed pseudo-random sequence: the same values on every run.
struct TLcg {
  uint64_t S = 0x9E3779B97F4A7C15ull;
  uint64_t Next() { return S = S * 6364136223846793005ull + 1442695040888963407ull; }
  long double Value() {
    const long double mant = static_cast<long double>(Next() >> 11) / 9007199254740992.0L;   // [0, 1)
    const int exp = static_cast<int>(Next() % 40) - 12;
    const long double v = mant * std::pow(10.0L, exp);
    return (Next() & 1) ? -v : v;
  }
};

int Mismatches(int GroupSize) {
  TLcg rng;
  int bad = 0;
  for (int i = 0; i < 4000; ++i) {
    const long double x = rng.Value();
    const int d = static_cast<int>(rng.Next() % 7);
    if (Float2CEStr(x, d) != ModelGrouped(x, d, "\u202F", ",", GroupSize)) ++bad;
  }
  return bad;
}

class NumberModelTest : public ::testing::Test {
protected:
  vcl::TLocaleSettingsSaver Locale;
  TQORFormatSaver Format;
};

} // namespace

TEST_F(NumberModelTest, GroupedFormatterMatchesTheReferenceModel) {
  Format.Separators(U'\u202F', U',');
  EXPECT_EQ(Mismatches(3), 0);
}

TEST_F(NumberModelTest, TheComparisonCatchesAModelThatGroupsWrongly) {
  Format.Separators(U'\u202F', U',');
  EXPECT_GT(Mismatches(4), 100);
}

TEST_F(NumberModelTest, ParserReadsPlainTextExactlyAsTheCLibrary) {
  TLcg rng;
  for (int i = 0; i < 4000; ++i) {
    char buf[64];
    const long double x = rng.Value();
    switch (rng.Next() % 3) {
      case 0: std::snprintf(buf, sizeof buf, "%.*Lf", static_cast<int>(rng.Next() % 20), x); break;
      case 1: std::snprintf(buf, sizeof buf, "%.*Le", static_cast<int>(rng.Next() % 20), x); break;
      default: std::snprintf(buf, sizeof buf, "%.21Lg", x); break;
    }
    SCOPED_TRACE(buf);
    ASSERT_EQ(Str2Float(buf), std::strtold(buf, nullptr));
  }
}
