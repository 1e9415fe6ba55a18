// A text that the exit refused is never written behind the user's back: a later Post of the
// dataset raises the conversion error and the field keeps its value, for every kind of edit whose
// keys can produce a text that does not convert.
#include "tests/dbnum/NumFixture.h"

#include <functional>
#include <string>

namespace numtest {
namespace {

struct RefusedCase {
  const char* Name;
  const char* Field;
  const char* Stored;  // the field's value before (CSV text)
  std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Make;
  const char* Typed;   // replaces the whole text; converts while typing only in part
};

class RefusedAtPost : public NumEditTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAtPost, RaisesTheConversionErrorAndKeepsTheField) {
  const RefusedCase& c = GetParam();
  Record(c.Field, c.Stored);
  TQORDbBaseEdit* e = c.Make(F);
  e->SetDataSource(Src);
  e->SetDataField(c.Field);
  F.Add<TEdit>("Other");
  F.Show();
  const std::string before = Fld(c.Field)->AsString();
  F.Focus("E");
  F.Press('A', {ssCtrl});
  F.Type(c.Typed);
  Leave();
  EXPECT_NE(F.MessagesShown(), "") << "the exit reports the text";
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_EQ(Fld(c.Field)->AsString(), before);
  EXPECT_EQ(e->Text(), c.Typed) << "what the user sees stays";
}

template <class T> std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Edit() {
  return [](qortest::TFormFixture& F) -> TQORDbBaseEdit* { return F.Add<T>("E"); };
}

const RefusedCase kRefused[] = {
    {"AnUnfinishedAddress", "i", "5", Edit<TQORDbIPEdit>(), "1.2.3"},
    {"AnAmountWithLetters", "cur", "12.5", Edit<TQORDbCurrencyEdit>(), "12abc"},
    {"AHundredthsAmountWithLetters", "hund", "150", Edit<TQORDbCurrEdit>(), "1x5"},
    {"APercentageWithTwoSigns", "f", "0.5", Edit<TQORDbPercentEdit>(), "5%%"},
    {"AnExponentWithoutDigits", "f", "7", Edit<TQORDbSciFloatEdit>(), "2E+"},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedAtPost, ::testing::ValuesIn(kRefused),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
