// The month and weekday edits: numbers or names typed and shown, clamping, the ISO numbering
// switch, and the bounds.
#include "base/QORResStrings.h"
#include "tests/dbdate/DateFixture.h"

namespace datetest {
namespace {

struct TypedMonthCase {
  const char* Name;
  const char* Typed;
  int Written;
  const char* Shown;  // in the long-name format
};

class TypedMonth : public DateEditTest, public ::testing::WithParamInterface<TypedMonthCase> {};

TEST_P(TypedMonth, IsReadAsANumberOrAName) {
  Record("m", "5");
  auto* e = Make<TQORDbMonthEdit>("m");
  Retype(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  DS->Post();
  EXPECT_EQ(Fld("m")->AsInteger(), GetParam().Written);
  e->SetMonthFormat(mfLongName);
  EXPECT_EQ(e->Text(), GetParam().Shown);
}

const TypedMonthCase kTypedMonths[] = {
    {"Number", "3", 3, "March"},
    {"ShortName", "mar", 3, "March"},
    {"LongName", "September", 9, "September"},
    {"ThirteenIsDecember", "13", 12, "December"},
    {"FifteenIsDecember", "15", 12, "December"},
    {"NoSuchNameIsNoMonth", "Smarch", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, TypedMonth, ::testing::ValuesIn(kTypedMonths),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, MonthFormatsShowTheNames) {
  Record("m", "2");
  auto* e = Make<TQORDbMonthEdit>("m", [](TQORDbMonthEdit* x) { x->SetMonthFormat(mfShortName); });
  EXPECT_EQ(e->Text(), "Feb");
  EXPECT_EQ(e->MonthLong(), "February");
  e->SetMonthFormat(mfNumber);
  EXPECT_EQ(e->Text(), "2");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DateEditTest, SetMonthAboveTwelveIsIgnored) {
  Record("m", "2");
  auto* e = Make<TQORDbMonthEdit>("m");
  e->SetMonth(13);
  EXPECT_EQ(e->GetMonth(), 2);
  EXPECT_EQ(DS->State(), dsBrowse);
  e->SetMonthLong("October");
  DS->Post();
  EXPECT_EQ(Fld("m")->AsInteger(), 10);
}

TEST_F(DateEditTest, MonthBoundsNameTheBound) {
  Record("m", "5");
  Make<TQORDbMonthEdit>("m", [](TQORDbMonthEdit* x) {
    x->SetBoundLower(3);
    x->SetBoundUpper(9);
    x->SetBoundsEnabledProp(true);
  });
  Retype("Feb");
  Leave();
  EXPECT_EQ(F.MessagesShown(), rsLowerBound() + "3");
}

struct TypedDayCase {
  const char* Name;
  bool ISO;
  const char* Typed;
  int Written;
  const char* LongName;
};

class TypedWeekday : public DateEditTest, public ::testing::WithParamInterface<TypedDayCase> {};

TEST_P(TypedWeekday, IsReadInTheNumberingInForce) {
  Record("w", "3");
  auto* e = Make<TQORDbDOWEdit>("w", [&](TQORDbDOWEdit* x) { x->SetISO8601(GetParam().ISO); });
  Retype(GetParam().Typed);
  Leave();
  DS->Post();
  EXPECT_EQ(Fld("w")->AsInteger(), GetParam().Written);
  EXPECT_EQ(e->DOWLong(), GetParam().LongName);
}

const TypedDayCase kTypedDays[] = {
    {"OneIsSunday", false, "1", 1, "Sunday"},
    {"OneIsMondayInISO", true, "1", 1, "Monday"},
    {"SundayByNameInISO", true, "Sun", 7, "Sunday"},
    {"TwoHundredFiftySevenIsSeven", false, "257", 7, "Saturday"},
    {"TwoHundredFiftySevenIsSevenInISO", true, "257", 7, "Sunday"},
    {"EightIsSeven", false, "8", 7, "Saturday"},
    {"NoSuchDay", false, "Blursday", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, TypedWeekday, ::testing::ValuesIn(kTypedDays),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, SwitchingToISOReadsTheShownNumberAgainButANameKeepsItsDay) {
  Record("w", "1");
  auto* number = Make<TQORDbDOWEdit>("w");
  number->SetISO8601(true);
  EXPECT_EQ(number->GetDOW(), 1);
  EXPECT_EQ(number->DOWLong(), "Monday");

  auto* name = F.Add<TQORDbDOWEdit>("Named");
  name->SetDOWFormat(dowLongName);
  name->SetDataSource(Src);
  name->SetDataField("w");
  EXPECT_EQ(name->Text(), "Sunday");
  name->SetISO8601(true);
  EXPECT_EQ(name->GetDOW(), 7);
  EXPECT_EQ(name->Text(), "Sunday");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DateEditTest, TodayFollowsTheNumbering) {
  Record("w", "1");
  auto* e = Make<TQORDbDOWEdit>("w");
  e->Today();
  EXPECT_EQ(e->GetDOW(), 4) << "Wednesday from Sunday";
  e->SetISO8601(true);
  e->Today();
  EXPECT_EQ(e->GetDOW(), 3) << "Wednesday from Monday";
}

TEST_F(DateEditTest, AWeekdayOfZeroShowsBlankWithBlankWhenZero) {
  Record("w", "0");
  auto* e = Make<TQORDbDOWEdit>("w", [](TQORDbDOWEdit* x) { x->SetBlankWhenZero(true); });
  EXPECT_EQ(e->Text(), "");
  e->SetDOWFormat(dowLongName);
  EXPECT_EQ(e->Text(), "");
}

} // namespace
} // namespace datetest

namespace datetest {
namespace {

// In the form designer the controls show today's values whatever they are bound to; the weekday
// edit counts from Sunday there whatever its numbering says.
TEST_F(DateEditTest, TheDesignerShowsTodaysValues) {
  auto* y = F.Add<TQORDbYearEdit>("Y");
  auto* w = F.Add<TQORDbDOWEdit>("W");
  auto* m = F.Add<TQORDbMonthEdit>("M");
  w->SetISO8601(true);
  F.Form()->SetDesigning(true);
  y->DisplayText();
  w->DisplayText();
  m->DisplayText();
  EXPECT_EQ(y->Text(), "2026");
  EXPECT_EQ(w->Text(), "4") << "Wednesday counted from Sunday";
  EXPECT_EQ(m->Text(), "7");
}

} // namespace
} // namespace datetest
