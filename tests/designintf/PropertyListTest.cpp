// The property lister: every published property of a class with its type and its declared
// default written as a form file writes it.
#include "dbnum/DbNumEdit.h"
#include "platform/designintf/PropertyList.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace vcl;

namespace {

std::map<String, TPropertyRow> RowsOf(TClass C) {
  std::map<String, TPropertyRow> rows;
  for (const TPropertyRow& r : PublishedProperties(C)) rows[r.Name] = r;
  return rows;
}

} // namespace

struct TRowCase {
  const char* Property;
  const char* Type;
  const char* Default;  // "" when none is declared
};

class FloatEditRows : public ::testing::TestWithParam<TRowCase> {};

TEST_P(FloatEditRows, ShowTypeAndDefaultAsTheFormFileWritesThem) {
  const auto rows = RowsOf(&qor::TQORDbFloatEdit::StaticClass());
  const auto it = rows.find(GetParam().Property);
  ASSERT_NE(it, rows.end()) << GetParam().Property;
  EXPECT_EQ(it->second.TypeName, GetParam().Type);
  EXPECT_EQ(it->second.Default, GetParam().Default);
  EXPECT_EQ(it->second.HasDefault, *GetParam().Default != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FloatEditRows,
    ::testing::Values(TRowCase{"Alignment", "TAlignment", "taLeftJustify"},   // an enumeration, named without its namespace
                      TRowCase{"ReadOnly", "Boolean", "False"},
                      TRowCase{"Cursor", "TCursor", "crDefault"},            // an integer with identifiers
                      TRowCase{"PasswordChar", "Char", "#0"},                // a control character by code
                      TRowCase{"DataSource", "TDataSource", ""},             // a reference: no default
                      TRowCase{"DataField", "String", ""}),
    [](const auto& I) { return std::string(I.param.Property); });

TEST(PropertyList, FollowsTheStreamingOrderWithAncestorsFirst) {
  const std::vector<TPropertyRow> rows = PublishedProperties(&qor::TQORDbFloatEdit::StaticClass());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().Name, "Name");
  size_t name = 0, decimals = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Name == "Tag") name = i;
    if (rows[i].Name == "DecimalPlaces") decimals = i;
  }
  EXPECT_LT(name, decimals);
}

TEST(PropertyList, ValueTextQuotesStringsAndListsSets) {
  TPropInfo text;
  text.PropType = tiString();
  EXPECT_EQ(PropertyValueText(text, TPropValue(String("it's"))), "'it''s'");
  TPropInfo real;
  real.PropType = tiDouble();
  EXPECT_EQ(PropertyValueText(real, TPropValue(static_cast<long double>(0.1))), "0.1");
  TPropInfo money;
  money.PropType = tiCurrency();
  EXPECT_EQ(PropertyValueText(money, TPropValue(int64_t{-12345})), "-1.2345");
}

TEST(PropertyList, WritesTheClassChainThenOneTabSeparatedLineAProperty) {
  std::ostringstream out;
  WritePropertyList(&qor::TQORDbIntEdit::StaticClass(), out);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("TQORDbIntEdit < TQORDbPosEdit < ", 0), 0u) << line;
  EXPECT_NE(line.find("< TObject"), std::string::npos) << line;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
  EXPECT_EQ(static_cast<size_t>(n), PublishedProperties(&qor::TQORDbIntEdit::StaticClass()).size());
}
