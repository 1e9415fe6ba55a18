// The CSV read options of the in-memory dataset: another delimiter, and texts that stand for null
// in the columns that are not text.
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

/// A dataset with a float column x and a string column s, loaded from Text with Options.
struct TLoaded {
  TMemDataSet DS{nullptr};
  TLoaded(const TMemDataSet::TCSVReadOptions& Options, std::string_view Text) {
    DS.FieldDefs()->Add("x", ftFloat);
    DS.FieldDefs()->Add("s", ftString);
    DS.SetCSVReadOptions(Options);
    DS.LoadFromCSVText(Text);
    DS.Open();
  }
  /// Column x, record by record: the number or "null".
  std::string Xs() {
    std::string out;
    for (DS.First(); !DS.Eof(); DS.Next())
      out += (out.empty() ? "" : " ") + (DS.FieldByName("x")->IsNull() ? std::string("null") : DS.FieldByName("x")->AsString());
    return out;
  }
};

} // namespace

TEST(CsvReadOptions, ATabDelimiterSplitsOnTabsOnly) {
  TLoaded t({'\t', {}}, "x\ts\n1.5\ta, b\n2\t\"tab\there\"\n");
  EXPECT_EQ(t.Xs(), "1.5 2");
  t.DS.First();
  EXPECT_EQ(t.DS.FieldByName("s")->AsString(), "a, b");  // a comma is text now
  t.DS.Next();
  EXPECT_EQ(t.DS.FieldByName("s")->AsString(), "tab\there");
}

TEST(CsvReadOptions, NullTextsAreNullInNumericColumnsAndTextInTextColumns) {
  TLoaded t({',', {"", "NA"}}, "x,s\nNA,NA\n\"\",\"\"\n\"NA\",x\n3,\n");
  EXPECT_EQ(t.Xs(), "null null null 3");
  t.DS.First();
  EXPECT_EQ(t.DS.FieldByName("s")->AsString(), "NA");
  EXPECT_FALSE(t.DS.FieldByName("s")->IsNull());
  t.DS.Next();
  EXPECT_FALSE(t.DS.FieldByName("s")->IsNull());  // "" stays an empty string in a text column
}

TEST(CsvReadOptions, WithoutNullTextsNAIsStillAnError) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs()->Add("x", ftFloat);
  try {
    ds.LoadFromCSVText("x\n1\nNA\n");
    FAIL() << "NA loaded as a number";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("CSV row 3, column 'x'"), String::npos) << e.Message();
  }
}

TEST(CsvReadOptions, ADelimiterThatCannotSeparateIsRefused) {
  TMemDataSet ds(nullptr);
  for (char bad : {'"', '\n', '\r', '\0', static_cast<char>(0xC3)}) {
    EXPECT_THROW(ds.SetCSVReadOptions({bad, {}}), EDatabaseError) << static_cast<int>(bad);
  }
  EXPECT_EQ(ds.CSVReadOptions().Delimiter, ',');
}
