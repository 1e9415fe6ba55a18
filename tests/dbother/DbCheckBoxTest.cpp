// The data-aware check box on a form over an in-memory dataset: Boolean fields and mapped text
// values, grayed for null and for a text that matches neither list, the first alternative written,
// a required field never grayed, a grayed box checked by code written (the mark after the clear),
// Esc dropping the change, a read-only dataset refusing toggles with a beep, ambiguous value lists
// refused, the exit retry, and the form-file round trip.
#include "dbother/DbCheckBox.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class DbCheckBoxTest : public ::testing::Test {
protected:
  DbCheckBoxTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("paid", ftBoolean);
    Data->FieldDefs()->Add("answer", ftString, 10);
    Data->FieldDefs()->Add("sure", ftBoolean, 0, true);
    Data->LoadFromCSVText("paid,answer,sure\nTrue,Yes,True\n,Maybe,False\nFalse,n,True\n");
    Paid = D.Bind<TQORDbCheckBox>("PaidBox", "paid");
    Answer = D.Bind<TQORDbCheckBox>("AnswerBox", "answer");
    Answer->SetValueChecked("Y;Yes;1");
    Answer->SetValueUnchecked("N;No;0");
    Sure = D.Bind<TQORDbCheckBox>("SureBox", "sure");
    Sure->SetAllowGrayed(true);
    F.PropagateExceptions(true);
    D.Start();
  }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbCheckBox *Paid = nullptr, *Answer = nullptr, *Sure = nullptr;
};

struct ShowCase {
  const char* Name;
  int Record;
  TCheckBoxState Paid, Answer;
};

class DbCheckBoxShows : public DbCheckBoxTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DbCheckBoxShows, TheFieldGivesTheState) {
  for (int i = 0; i < GetParam().Record; ++i) Data->Next();
  EXPECT_EQ(Paid->State(), GetParam().Paid);
  EXPECT_EQ(Answer->State(), GetParam().Answer);
  EXPECT_EQ(Data->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Records, DbCheckBoxShows,
                         ::testing::Values(ShowCase{"TrueAndYes", 0, cbChecked, cbChecked},
                                           ShowCase{"NullAndMaybe", 1, cbGrayed, cbGrayed},
                                           ShowCase{"FalseAndLowerCaseN", 2, cbUnchecked, cbUnchecked}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbCheckBoxTest, CheckingWritesTheFirstAlternativeWhenTheBoxIsLeft) {
  Data->Last();
  F.Focus("AnswerBox");
  F.Press(VK_SPACE);
  EXPECT_EQ(Answer->State(), cbChecked);
  EXPECT_EQ(D.FieldOf("answer")->AsString(), "n") << "written on leaving";
  F.Tab();
  EXPECT_EQ(D.FieldOf("answer")->AsString(), "Y");
}

TEST_F(DbCheckBoxTest, ABooleanFieldTakesTheClickAndNullFromGrayedCheckedByCodeIsWritten) {
  Data->Next();  // paid is null
  ASSERT_EQ(Paid->State(), cbGrayed);
  Paid->SetChecked(true);
  Data->Post();
  EXPECT_TRUE(D.FieldOf("paid")->AsBoolean());
  EXPECT_FALSE(D.FieldOf("paid")->IsNull());
  F.Click("PaidBox");
  F.Tab();
  EXPECT_FALSE(D.FieldOf("paid")->AsBoolean());
}

TEST_F(DbCheckBoxTest, ARequiredFieldIsNeverGrayed) {
  Sure->SetState(cbGrayed);
  EXPECT_EQ(Sure->State(), cbUnchecked);
  F.Focus("SureBox");
  F.Tab();
  EXPECT_FALSE(D.FieldOf("sure")->IsNull());
}

TEST_F(DbCheckBoxTest, EscAfterAToggleShowsTheFieldAgainAndDropsTheChange) {
  F.Focus("PaidBox");
  F.Press(VK_SPACE);
  ASSERT_EQ(Paid->State(), cbUnchecked);
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Paid->State(), cbChecked);
  F.Tab();
  EXPECT_TRUE(D.FieldOf("paid")->AsBoolean());
}

TEST_F(DbCheckBoxTest, AReadOnlyDatasetRefusesTogglesWithABeep) {
  Data->SetReadOnly(true);
  F.Focus("PaidBox");
  F.Press(VK_SPACE);
  F.Click("PaidBox");
  EXPECT_EQ(Paid->State(), cbChecked);
  EXPECT_EQ(F.Beeps(), 2);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "AnswerBox") << "nothing was marked, so leaving works";
}

struct ListCase {
  const char* Name;
  const char* Checked;
  const char* Unchecked;
};

class AmbiguousLists : public DbCheckBoxTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(AmbiguousLists, AreRefusedAndTheOldListsStay) {
  EXPECT_THROW(
      {
        Answer->SetValueUnchecked(GetParam().Unchecked);
        Answer->SetValueChecked(GetParam().Checked);
      },
      EConvertError);
  EXPECT_TRUE(Answer->ValueChecked() == "Y;Yes;1" || Answer->ValueUnchecked() == "N;No;0");
  EXPECT_EQ(Answer->State(), cbChecked);
}

INSTANTIATE_TEST_SUITE_P(Lists, AmbiguousLists,
                         ::testing::Values(ListCase{"EmptyUnchecked", "Y", ""}, ListCase{"OnlySeparators", "Y", ";;"},
                                           ListCase{"Identical", "N;No;0", "N;No;0"},
                                           ListCase{"UncheckedFirstMatchesChecked", "Y;Yes;1", "yes;N"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbCheckBoxTest, ARefusedUpdateIsRetriedOnceThenTheFocusStays) {
  int attempts = 0;
  D.FieldOf("answer")->SetOnValidate([&](TField*) {
    ++attempts;
    throw EDatabaseError("refused");
  });
  F.Focus("AnswerBox");
  F.Press(VK_SPACE);
  EXPECT_THROW(F.Tab(), EDatabaseError);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(F.FocusedName(), "AnswerBox");
}

TEST_F(DbCheckBoxTest, TheValueListsAlwaysComeBackFromTheFormFile) {
  Data->Close();
  const std::string first = WriteComponentText(F.Form());
  EXPECT_NE(first.find("ValueChecked = 'True;Yes;T;Y;1'"), std::string::npos) << "stored although it is the initial text";
  EXPECT_NE(first.find("ValueChecked = 'Y;Yes;1'"), std::string::npos);
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  root->Free();
}

} // namespace
