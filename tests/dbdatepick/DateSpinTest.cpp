// The year, month and weekday spins over an in-memory table through keys and button clicks: year
// bounds and two-digit completion, months and weekdays wrapping, an empty value read as the first
// month, a read-only link that only beeps, and Year always written to a form file.
#include "base/QORSettings.h"
#include "dbdatepick/DbDateTimeSpinEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;
using namespace qor;

class DateSpinTest : public ::testing::Test {
protected:
  DateSpinTest() {
    ResetBeepCount();
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("yr", ftInteger);
    DS->FieldDefs()->Add("mon", ftInteger);
    DS->FieldDefs()->Add("dow", ftInteger);
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
  }
  template <class T> T* Make(const std::string& Field, const std::string& Row) {
    DS->LoadFromCSVText("yr,mon,dow\n" + Row + "\n");
    DS->Open();
    auto* s = F.Add<T>("S");
    s->SetDataSource(Src);
    s->SetDataField(Field);
    F.Add<TEdit>("Other");
    F.Show();
    F.Focus("S");
    return s;
  }
  void ClickButton(TWinControl* S, int Index) {
    TControl* b = S->Controls(1 + Index);
    MouseDown(F.Form(), CenterInForm(b));
    MouseUp(F.Form(), CenterInForm(b));
  }
  int Field(const char* Name) {
    F.Tab();
    if (DS->State() != dsBrowse) DS->Post();
    return DS->FieldByName(Name)->AsInteger();
  }

  TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;
};

TEST_F(DateSpinTest, YearSpinHasYearBoundsAndStepsTheField) {
  auto* y = Make<TQORDBYearSpinEdit>("yr", "2099,1,1");
  EXPECT_EQ(y->Min(), 1900);
  EXPECT_EQ(y->Max(), 2100);
  F.Press(VK_UP);
  F.Press(VK_UP);
  EXPECT_EQ(Field("yr"), 2100);
}

struct YearCase {
  const char* Name;
  Word Set;
  int Expected;
};
class YearSetter : public DateSpinTest, public ::testing::WithParamInterface<YearCase> {};
TEST_P(YearSetter, CompletesTwoDigitsAndClampsToTheBounds) {
  auto* y = F.Add<TQORDBYearSpinEdit>("S");
  y->SetYearDigitType(dyCutOff);
  y->SetYearCutoff(1950);
  y->SetYear(GetParam().Set);
  EXPECT_EQ(y->Year(), GetParam().Expected);
}
const YearCase kYears[] = {
    {"TwoDigitsBelowTheCutoffAre2000s", 49, 2049}, {"TwoDigitsFromTheCutoffAre1900s", 50, 1950},
    {"ZeroIs2000", 0, 2000},                       {"TheLargestWordClampsToMax", 65535, 2100},
    {"BelowMinClampsToMin", 1200, 1900}};
INSTANTIATE_TEST_SUITE_P(Years, YearSetter, ::testing::ValuesIn(kYears),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateSpinTest, TypedTwoDigitYearIsCompletedWhenTheEditIsLeft) {
  auto* y = Make<TQORDBYearSpinEdit>("yr", "1999,1,1");
  y->SetYearDigitType(dyCutOff);
  y->SetYearCutoff(1969);
  F.Press(VK_END);
  for (int i = 0; i < 4; ++i) F.Press(VK_BACK);
  F.Type("49");
  EXPECT_EQ(Field("yr"), 2049);
}

TEST_F(DateSpinTest, YearIsAlwaysWrittenSo1999SurvivesAFormFile) {
  auto* y = F.Add<TQORDBYearSpinEdit>("S");
  y->SetYear(1999);
  const std::string saved = WriteComponentText(F.Form());
  EXPECT_NE(saved.find("Year = 1999"), std::string::npos) << saved;
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  EXPECT_EQ(dynamic_cast<TQORDBYearSpinEdit*>(root->FindComponent("S"))->Year(), 1999);
  root->Free();
}

struct PartCase {
  const char* Name;
  const char* Row;
  Word Key;
  TShiftState Shift;
  int Expected;
};
class MonthKeys : public DateSpinTest, public ::testing::WithParamInterface<PartCase> {};
TEST_P(MonthKeys, StepTheMonth) {
  Make<TQORDBMonthSpinEdit>("mon", GetParam().Row);
  F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(Field("mon"), GetParam().Expected);
}
const PartCase kMonths[] = {
    {"UpFromMarch", "2000,3,1", VK_UP, {}, 4},
    {"UpFromDecemberWrapsToJanuary", "2000,12,1", VK_UP, {}, 1},
    {"DownFromJanuaryWrapsToDecember", "2000,1,1", VK_DOWN, {}, 12},
    {"PageUpAddsAQuarter", "2000,3,1", VK_PRIOR, {}, 6},
    {"PageUpPastDecemberStopsOnIt", "2000,11,1", VK_PRIOR, {}, 12},
    {"CtrlPageDownGoesToJanuary", "2000,7,1", VK_NEXT, TShiftState{ssCtrl}, 1},
    {"AnEmptyMonthReadsAsJanuary", "2000,,1", VK_UP, {}, 2},
};
INSTANTIATE_TEST_SUITE_P(Months, MonthKeys, ::testing::ValuesIn(kMonths),
                         [](const auto& I) { return std::string(I.param.Name); });

class DOWKeys : public DateSpinTest, public ::testing::WithParamInterface<PartCase> {};
TEST_P(DOWKeys, StepTheWeekday) {
  Make<TQORDBDOWSpinEdit>("dow", GetParam().Row);
  F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(Field("dow"), GetParam().Expected);
}
const PartCase kDays[] = {
    {"UpFromSaturdayWrapsToSunday", "2000,1,7", VK_UP, {}, 1},
    {"CtrlPageUpGoesToSaturday", "2000,1,2", VK_PRIOR, TShiftState{ssCtrl}, 7},
    {"DownFromMonday", "2000,1,2", VK_DOWN, {}, 1},
};
INSTANTIATE_TEST_SUITE_P(Days, DOWKeys, ::testing::ValuesIn(kDays),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateSpinTest, MonthButtonsOnAReadOnlyDatasetOnlyBeep) {
  auto* m = Make<TQORDBMonthSpinEdit>("mon", "2000,5,1");
  DS->SetReadOnly(true);
  bool handler = false;
  m->SetOnUpClick([&](TObject*) { handler = true; });
  const int beeps = F.Beeps();
  ClickButton(m, 0);
  F.Press(VK_PRIOR);
  EXPECT_EQ(F.Beeps(), beeps + 2);
  EXPECT_FALSE(handler);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("mon")->AsInteger(), 5);
}

TEST_F(DateSpinTest, YearButtonOnAReadOnlyDatasetRaisesTheDatasetsError) {
  auto* y = Make<TQORDBYearSpinEdit>("yr", "2000,5,1");
  DS->SetReadOnly(true);
  EXPECT_THROW(y->UpClick(y->Controls(1)), EDatabaseError);
  EXPECT_EQ(DS->FieldByName("yr")->AsInteger(), 2000);
}

TEST_F(DateSpinTest, ArrowsAsTabIsRestoredWhenAFocusedMonthSpinIsDestroyed) {
  QORArrowsAsTab = true;
  auto* m = Make<TQORDBMonthSpinEdit>("mon", "2000,5,1");
  EXPECT_FALSE(QORArrowsAsTab);
  delete m;
  EXPECT_TRUE(QORArrowsAsTab);
}

TEST_F(DateSpinTest, MonthSpinGeometryAndDefaults) {
  auto* m = Make<TQORDBMonthSpinEdit>("mon", "2000,5,1");
  EXPECT_EQ(m->Width(), 97);
  EXPECT_EQ(m->Controls(0)->Width(), 81);
  EXPECT_TRUE(m->Wrap());
  EXPECT_EQ(m->PageStep(), 3);
  EXPECT_EQ(m->MonthFormat(), mfShortName);
}

} // namespace
