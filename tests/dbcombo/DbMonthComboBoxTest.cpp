// The month and weekday combo boxes over an in-memory dataset, driven through the keys and the
// list: what a record loads (numbers outside the range select nothing and keep nothing of the
// previous record), names typed into an integer field, choices from the list written as numbers,
// the weekday numbering of ISO 8601, field types refused on binding and on opening, a dataset
// that cannot be edited, and the form file.
#include "base/QORSettings.h"
#include "base/QORTypes.h"
#include "dbcombo/DbMonthComboBox.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qor::TQORDBDOWComboBox;
using qor::TQORDBMonthComboBox;

namespace {

class MonthComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLocaleSettings();
    Data->FieldDefs()->Add("month", ftInteger);
    Data->FieldDefs()->Add("day", ftInteger);
    Data->FieldDefs()->Add("note", ftString, 20);
    Data->LoadFromCSVText("month,day,note\n3,1,a\n0,7,b\n,,c\n13,8,d\n-1,0,e\n12,2,f\n");
    Month = D.Bind<TQORDBMonthComboBox>("Month", "month");
    Dow = D.Bind<TQORDBDOWComboBox>("Dow", "day");
    D.F.Add<TEdit>("Other");
  }
  void GoTo(int Record) {
    Data->First();
    for (int i = 0; i < Record; ++i) Data->Next();
  }
  TField* FieldOf(const char* Name) const { return D.FieldOf(Name); }

  qor::TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  TMemDataSet* Data = D.Data;
  TQORDBMonthComboBox* Month = nullptr;
  TQORDBDOWComboBox* Dow = nullptr;
};

struct TMonthLoadCase {
  const char* Name;
  int Record;   // 0-based; the first record (March) is loaded before it
  int Index;
  const char* Text;
};

class MonthComboLoadTest : public MonthComboTest, public ::testing::WithParamInterface<TMonthLoadCase> {};

TEST_P(MonthComboLoadTest, ARecordSelectsItsMonthOrNothingAndEditsNothing) {
  Month->SetItemIndexChange(true);   // even then a load neither edits nor marks
  D.Start();
  ASSERT_EQ(Month->Text(), "March");
  GoTo(GetParam().Record);
  EXPECT_EQ(Month->ItemIndex(), GetParam().Index);
  EXPECT_EQ(Month->Text(), GetParam().Text);
  EXPECT_EQ(Month->Month(), GetParam().Index + 1);
  EXPECT_EQ(Data->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Table, MonthComboLoadTest,
                         ::testing::Values(TMonthLoadCase{"March", 0, 2, "March"},
                                           TMonthLoadCase{"Zero", 1, -1, ""},
                                           TMonthLoadCase{"Null", 2, -1, ""},
                                           TMonthLoadCase{"Thirteen", 3, -1, ""},
                                           TMonthLoadCase{"MinusOne", 4, -1, ""},
                                           TMonthLoadCase{"December", 5, 11, "December"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(MonthComboTest, TheListHoldsTheLocaleNamesOrTheNumbersByFormat) {
  D.Start();
  ASSERT_EQ(Month->Items()->Count(), 12);
  EXPECT_EQ(Month->Items()->Get(0), "January");
  Month->SetMonthFormat(qor::mfShortName);
  EXPECT_EQ(Month->Items()->Get(11), "Dec");
  EXPECT_EQ(Month->Text(), "Mar");
  Month->SetMonthFormat(qor::mfNumber);
  EXPECT_EQ(Month->Items()->Get(9), "10");
  EXPECT_EQ(Month->Text(), "3");
  EXPECT_EQ(Month->ItemIndex(), 2);
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(MonthComboTest, ANameTypedIntoTheIntegerFieldCompletesAndStoresItsNumber) {
  D.Start();
  D.F.Focus("Month");
  D.F.Type("Au");
  EXPECT_EQ(Month->Text(), "August");
  EXPECT_EQ(Month->SelText(), "gust");
  EXPECT_EQ(Month->Month(), 8);
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(FieldOf("month")->AsInteger(), 8);
}

TEST_F(MonthComboTest, EscBringsTheFieldsMonthBackAndNothingIsWritten) {
  D.Start();
  D.F.Focus("Month");
  D.F.Type("Au");
  ASSERT_EQ(Month->Text(), "August");
  D.F.Press(VK_ESCAPE);
  EXPECT_EQ(Month->Text(), "March");
  EXPECT_EQ(Month->Month(), 3);
  D.F.Tab();
  if (Data->State() == dsEdit) Data->Post();
  EXPECT_EQ(FieldOf("month")->AsInteger(), 3);
}

TEST_F(MonthComboTest, AChoiceFromTheListIsWrittenAsItsNumberOnLeaving) {
  D.Start();
  D.F.Focus("Month");
  D.F.Press(VK_DOWN, TShiftState{ssAlt});
  ASSERT_TRUE(Month->DroppedDown());
  D.F.Press(VK_DOWN);
  D.F.Press(VK_DOWN);
  D.F.Press(VK_RETURN);
  EXPECT_EQ(Month->Text(), "May");
  EXPECT_EQ(FieldOf("month")->AsInteger(), 3);   // not before leaving
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(FieldOf("month")->AsInteger(), 5);
}

TEST_F(MonthComboTest, AClickOnAListRowChoosesThatMonth) {
  D.Start();
  D.F.Focus("Month");
  D.F.Press(VK_F4);
  ASSERT_TRUE(Month->DroppedDown());
  Month->ListBox()->SetTopIndex(0);
  ClickAt(DropDownOf(Month)->Form(), TPoint{10, 1 * Month->ItemHeight() + 4});
  Application->ProcessMessages();
  EXPECT_FALSE(Month->DroppedDown());
  EXPECT_EQ(Month->Text(), "February");
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(FieldOf("month")->AsInteger(), 2);
}

TEST_F(MonthComboTest, AnOutOfRangeNumberIsNotRewrittenByTabbingThroughButIsByAChoice) {
  D.Start();
  GoTo(3);   // 13
  D.F.Focus("Month");
  D.F.Tab();
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(FieldOf("month")->AsInteger(), 13);
  D.F.Focus("Month");
  D.F.Press(VK_DOWN);   // from no selection to the first item
  EXPECT_EQ(Month->Text(), "January");
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(FieldOf("month")->AsInteger(), 1);
}

TEST_F(MonthComboTest, ABindingToAFieldThatIsNoIntegerIsRefusedAndKeepsTheField) {
  D.Start();
  EXPECT_THROW(Month->SetDataField("note"), qor::EInvalidFieldType);
  EXPECT_EQ(Month->DataField(), "month");
  EXPECT_EQ(Month->Text(), "March");
}

TEST_F(MonthComboTest, OpeningADatasetWhoseFieldIsNoIntegerRaises) {
  Dow->SetDataField("note");
  EXPECT_THROW(Data->Open(), qor::EInvalidFieldType);
}

TEST_F(MonthComboTest, OnADatasetThatCannotEditTypingAndTheListBeepAndChangeNothing) {
  D.Start();
  Data->SetReadOnly(true);
  D.F.Focus("Month");
  for (Word key : {Word('J'), Word(VK_DOWN), Word(VK_F4)}) {
    const int beeps = D.F.Beeps();
    D.F.Press(key);
    EXPECT_EQ(D.F.Beeps() - beeps, 1) << key;
    EXPECT_FALSE(Month->DroppedDown());
    EXPECT_EQ(Month->Text(), "March");
    EXPECT_EQ(Month->Month(), 3);
  }
  D.F.Tab();
  EXPECT_EQ(D.F.FocusedName(), "Dow");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(MonthComboTest, AnUnboundBoxShowsNothingAndKeepsTheMonthItIsGiven) {
  auto* m = D.F.Add<TQORDBMonthComboBox>("Free");
  EXPECT_EQ(m->Text(), "");
  EXPECT_EQ(m->ItemIndex(), -1);
  m->SetMonthShort("Mar");
  EXPECT_EQ(m->Month(), 3);
  EXPECT_EQ(m->Text(), "");
  EXPECT_EQ(m->MonthLong(), "March");
  m->SetMonthLong("no month");
  EXPECT_EQ(m->Month(), 0);
  EXPECT_EQ(m->MonthShort(), "");
  m->SetMonth(13);   // not stored
  EXPECT_EQ(m->Month(), 0);
}

// ---- the weekday box -------------------------------------------------------------------------

struct TDowCase {
  const char* Name;
  bool ISO;
  int Record;
  const char* Text;
  const char* FirstItem;
};

class DowComboLoadTest : public MonthComboTest, public ::testing::WithParamInterface<TDowCase> {};

TEST_P(DowComboLoadTest, TheNumberingDecidesTheFirstItemAndTheDayANumberNames) {
  Dow->SetISO8601(GetParam().ISO);
  D.Start();
  GoTo(GetParam().Record);
  EXPECT_EQ(Dow->Items()->Get(0), GetParam().FirstItem);
  EXPECT_EQ(Dow->Text(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, DowComboLoadTest,
                         ::testing::Values(TDowCase{"OneIsSunday", false, 0, "Sunday", "Sunday"},
                                           TDowCase{"OneIsMondayInISO", true, 0, "Monday", "Monday"},
                                           TDowCase{"SevenIsSundayInISO", true, 1, "Sunday", "Monday"},
                                           TDowCase{"EightIsNoDay", true, 3, "", "Monday"},
                                           TDowCase{"ZeroIsNoDay", false, 4, "", "Sunday"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(MonthComboTest, AWeekdayChosenInISONumberingIsWrittenInIt) {
  Dow->SetISO8601(true);
  Dow->SetDOWFormat(qor::dowShortName);
  D.Start();
  D.F.Focus("Dow");
  D.F.Press(VK_F4);
  D.F.Press(VK_END);
  D.F.Press(VK_RETURN);
  EXPECT_EQ(Dow->Text(), "Sun");
  EXPECT_EQ(Dow->DOWLong(), "Sunday");
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(FieldOf("day")->AsInteger(), 7);
}

TEST_F(MonthComboTest, TurningISOOnKeepsTheNumberSoItNamesTheOtherDay) {
  D.Start();
  ASSERT_EQ(Dow->Text(), "Sunday");
  Dow->SetISO8601(true);
  EXPECT_EQ(Dow->DOW(), 1);
  EXPECT_EQ(Dow->Text(), "Monday");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(MonthComboTest, InTheFormDesignerTheBoxesShowTodayInTheirNumbering) {
  TFixedClock clock(EncodeDate(2025, 7, 4));   // a Friday
  SetClock(&clock);
  struct Restore {
    ~Restore() { SetClock(nullptr); }
  } restore;
  auto* m = D.F.Add<TQORDBMonthComboBox>("DesignMonth");
  auto* d = D.F.Add<TQORDBDOWComboBox>("DesignDow");
  m->SetDesigning(true);
  d->SetDesigning(true);
  m->DisplayText();
  EXPECT_EQ(m->Text(), "July");
  d->SetISO8601(true);
  EXPECT_EQ(d->Text(), "Friday");
  EXPECT_EQ(d->DOW(), 5);
}

// ---- the form file ---------------------------------------------------------------------------

TEST(MonthComboFormFile, TheBoxesComeBackFromTheFormFileAsSavedWithoutDefaults) {
  qortest::TFormFixture F;
  auto* month = F.Add<TQORDBMonthComboBox>("Month");
  auto* dow = F.Add<TQORDBDOWComboBox>("Dow");
  month->SetMonthFormat(qor::mfShortName);
  month->SetAutoComplete(false);
  month->SetDropDownCount(12);
  dow->SetISO8601(true);
  dow->SetDOWFormat(qor::dowNumber);
  F.Add<TQORDBMonthComboBox>("Fresh");
  const std::string text = WriteComponentText(F.Form());
  for (const char* want : {"MonthFormat = mfShortName", "AutoComplete = False", "DropDownCount = 12",
                           "ISO8601 = True", "DOWFormat = dowNumber"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " missing in\n" << text;
  for (const char* never : {"Version", "Color_Defaults", "ItemHeight", "Items", "Style", "Width = 81"})
    EXPECT_EQ(text.find(never), std::string::npos) << never << " written in\n" << text;
  const size_t freshAt = text.find("object Fresh");
  ASSERT_NE(freshAt, std::string::npos);
  EXPECT_EQ(text.find("Format", freshAt), std::string::npos) << text;
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), text);
  auto* m = dynamic_cast<TQORDBMonthComboBox*>(root->FindComponent("Month"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->MonthFormat(), qor::mfShortName);
  EXPECT_EQ(m->Items()->Get(0), "Jan");
  EXPECT_EQ(m->Version(), "2.3.2");
  root->Free();
}

} // namespace
