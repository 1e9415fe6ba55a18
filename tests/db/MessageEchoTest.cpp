// How error messages echo a bad value: at most 80 characters and then "…", control characters
// and NUL as escapes, invalid UTF-8 bytes as \xNN, the same through the platform's conversions,
// the fields, the CSV reader and the base library; and a NUL inside a CSV number.
#include "base/QORConvert.h"
#include "base/QORFractions.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

String MessageOf(const std::function<void()>& Raise) {
  try {
    Raise();
  } catch (const Exception& e) {
    return e.Message();
  }
  ADD_FAILURE() << "nothing raised";
  return {};
}

TEST(MessageEcho, AValueIsCutAfterEightyCharactersAndItsControlBytesAreEscaped) {
  struct Case {
    const char* Name;
    String Value;
    String Shown;
  };
  const String eighty(80, '7');
  const std::vector<Case> cases = {
      {"plain", "abc", "'abc'"},
      {"empty", "", "''"},
      {"exactly eighty", eighty, "'" + eighty + "'"},
      {"eighty-one", eighty + "8", "'" + eighty + "\u2026'"},
      {"a megabyte", String(1 << 20, 'x'), "'" + String(80, 'x') + "\u2026'"},
      {"characters, not bytes", String(40, 'a') + [] {
         String s;
         for (int i = 0; i < 50; ++i) s += "\u00e9";
         return s;
       }(),
       "'" + String(40, 'a') + [] {
         String s;
         for (int i = 0; i < 40; ++i) s += "\u00e9";
         return s;
       }() + "\u2026'"},
      {"NUL", String("1\0002", 3), "'1\\02'"},
      {"tab, line feed, carriage return", "a\tb\nc\r", "'a\\tb\\nc\\r'"},
      {"escape and delete", "\x1b[2J\x7f", "'\\x1B[2J\\x7F'"},
      {"a C1 control", "a\u0085b", "'a\\u0085b'"},
      {"invalid UTF-8", "\xff\xc3(", "'\\xFF\\xC3('"},
      {"valid UTF-8 kept", "\u20ac \u00fc", "'\u20ac \u00fc'"},
      {"an escape counts as one character", String(79, 'n') + String("\0\0", 2), "'" + String(79, 'n') + "\\0\u2026'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QuotedValue(c.Value), c.Shown);
  }
}

TEST(MessageEcho, EveryConversionAndFieldErrorEchoesTheValueTheSameWay) {
  ResetLocaleSettings();
  const String bad = String("9\0", 2) + String(200, '9') + "\n";
  const String shown = QuotedValue(bad);
  ASSERT_EQ(shown, "'9\\0" + String(79 - 1, '9') + "\u2026'");
  TMemDataSet ds(nullptr);
  ds.FieldDefs()->Add("i", ftInteger);
  ds.FieldDefs()->Add("b", ftBoolean);
  ds.Open();
  ds.Append();
  struct Case {
    const char* Name;
    std::function<void()> Raise;
  };
  const std::vector<Case> cases = {
      {"StrToInt", [&] { StrToInt(bad); }},
      {"StrToFloat", [&] { StrToFloat(bad); }},
      {"StrToDate", [&] { StrToDate(bad); }},
      {"an integer field's text", [&] { ds.FieldByName("i")->SetAsString(bad); }},
      {"a Boolean field's text", [&] { ds.FieldByName("b")->SetAsString(bad); }},
      {"a variant read as a number", [&] { (void)Variant(bad).AsInt64(); }},
      {"the base library's integers", [&] { qor::Str2Int64(bad); }},
      {"the base library's fractions", [&] { qor::Str2MixedFraction(bad); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const String m = MessageOf(c.Raise);
    EXPECT_NE(m.find(shown), String::npos) << m;
    EXPECT_EQ(m.find('\0'), String::npos);
    EXPECT_EQ(m.find('\n'), String::npos);
    EXPECT_LT(m.size(), 250u) << m;
  }
}

TEST(MessageEcho, ACsvValueIsEchoedShortAndANulInsideANumberIsAnError) {
  struct Case {
    const char* Name;
    String Value;          // the value of column x in the only record
    TFieldType Type;
    bool Loads;
  };
  const std::vector<Case> cases = {
      {"blanks around a number are trimmed", " 12 ", ftInteger, true},
      {"a NUL after a number", String("12\0", 3), ftInteger, false},
      {"a NUL before a number", String("\0" "12", 3), ftFloat, false},
      {"a NUL inside a currency", String("1\0" "5", 3), ftCurrency, false},
      {"a NUL after a Boolean", String("True\0", 5), ftBoolean, false},
      {"a NUL in a text is kept", String("a\0b", 3), ftMemo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemDataSet ds(nullptr);
    ds.FieldDefs()->Add("x", c.Type);
    const String csv = "x\n\"" + c.Value + "\"\n";
    if (c.Loads) {
      ds.LoadFromCSVText(csv);
      ds.Open();
      if (c.Type == ftMemo) {
        EXPECT_EQ(ds.Fields(0)->AsString(), c.Value);
      } else {
        EXPECT_EQ(ds.Fields(0)->AsInteger(), 12);
      }
      continue;
    }
    const String m = MessageOf([&] { ds.LoadFromCSVText(csv); });
    EXPECT_NE(m.find(QuotedValue(c.Value)), String::npos) << m;
    EXPECT_EQ(m.find('\0'), String::npos);
  }
  // A long bad value is cut.
  TMemDataSet ds(nullptr);
  ds.FieldDefs()->Add("x", ftInteger);
  const String m = MessageOf([&] { ds.LoadFromCSVText("x\n" + String(100000, '1') + "z\n"); });
  EXPECT_NE(m.find("'" + String(80, '1') + "\u2026'"), String::npos) << m.substr(0, 300);
  EXPECT_LT(m.size(), 250u);
}

} // namespace
