// The data-aware combo box over an in-memory dataset, driven through the keys and the list: what a
// record load shows and that it never edits, case-sensitive completion of typed characters only,
// a choice from the list written on leaving, a Text set in code written, and a dataset that cannot
// be edited refusing every user path with a beep.
#include "base/QORSettings.h"
#include "dbcombo/DbComboBox.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace vcl;
using qor::TQORDBComboBox;

namespace {

class DbComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    Data->FieldDefs()->Add("month", ftString, 20);
    Data->FieldDefs()->Add("note", ftString, 20);
    Data->LoadFromCSVText("month,note\nMarch,a\nnovember,b\n,c\nmay,d\n");
    Combo = D.Bind<TQORDBComboBox>("Combo", "month");
    Combo->Items()->SetText("January\nMarch\nMay");
    D.F.Add<TEdit>("Other");
    D.Start();
  }
  TField* Month() const { return D.FieldOf("month"); }

  qor::TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  TMemDataSet* Data = D.Data;
  TQORDBComboBox* Combo = nullptr;
};

struct TLoadCase {
  const char* Name;
  int Record;   // 0-based
  int Index;
  const char* Text;
};

class DbComboLoadTest : public DbComboBoxTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(DbComboLoadTest, ARecordLoadsTheMatchingItemOrTheTextAsItIsAndEditsNothing) {
  Combo->SetItemIndexChange(true);   // even then a load neither edits nor marks
  Data->First();
  for (int i = 0; i < GetParam().Record; ++i) Data->Next();
  EXPECT_EQ(Combo->ItemIndex(), GetParam().Index);
  EXPECT_EQ(Combo->Text(), GetParam().Text);
  EXPECT_EQ(Data->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Table, DbComboLoadTest,
                         ::testing::Values(TLoadCase{"AnItem", 0, 1, "March"},
                                           TLoadCase{"NotAnItem", 1, -1, "november"},
                                           TLoadCase{"Null", 2, -1, ""},
                                           TLoadCase{"ItemInOtherCase", 3, 2, "may"}),
                         [](const auto& I) { return std::string(I.param.Name); });

struct TCompleteCase {
  const char* Name;
  const char* Typed;
  const char* Text;
  const char* Selected;
};

class DbComboCompleteTest : public DbComboBoxTest, public ::testing::WithParamInterface<TCompleteCase> {};

TEST_P(DbComboCompleteTest, TypedCharactersCompleteCaseSensitivelyFromTheFirstItemTheyStart) {
  D.F.Focus("Combo");
  Combo->SelectAll();
  D.F.Type(GetParam().Typed);
  EXPECT_EQ(Combo->Text(), GetParam().Text);
  EXPECT_EQ(Combo->SelText(), GetParam().Selected);
  EXPECT_EQ(Data->State(), dsEdit);
}

INSTANTIATE_TEST_SUITE_P(Table, DbComboCompleteTest,
                         ::testing::Values(TCompleteCase{"CapitalM", "M", "March", "arch"},
                                           TCompleteCase{"CapitalMThenA", "Ma", "March", "rch"},
                                           TCompleteCase{"ThirdLetterPicksMay", "May", "May", ""},
                                           TCompleteCase{"LowerCaseCompletesNothing", "ma", "ma", ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbComboBoxTest, BackspaceAndDeleteAreNotCompletedSoTheTextCanBeShortened) {
  D.F.Focus("Combo");
  Combo->SelectAll();
  D.F.Type("M");   // March, "arch" selected
  D.F.Press(VK_BACK);
  EXPECT_EQ(Combo->Text(), "M");
  D.F.Press(VK_BACK);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Combo->ItemIndex(), -1);
}

TEST_F(DbComboBoxTest, AChoiceFromTheListIsWrittenOnLeaving) {
  D.F.Focus("Combo");
  D.F.Press(VK_DOWN, TShiftState{ssAlt});
  ASSERT_TRUE(Combo->DroppedDown());
  D.F.Press(VK_DOWN);
  D.F.Press(VK_RETURN);
  EXPECT_EQ(Combo->Text(), "May");
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(Month()->AsString(), "March");   // not before leaving
  D.F.Tab();
  EXPECT_EQ(Month()->AsString(), "May");
  Data->Post();
  EXPECT_EQ(Month()->AsString(), "May");
}

TEST_F(DbComboBoxTest, TypedTextNotInTheListIsWrittenAsItIs) {
  D.F.Focus("Combo");
  Combo->SelectAll();
  D.F.Type("june");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(Month()->AsString(), "june");
}

TEST_F(DbComboBoxTest, TextSetInCodeIsWritten) {
  Combo->SetText("January");
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Data->State(), dsEdit);
  Data->Post();
  EXPECT_EQ(Month()->AsString(), "January");
}

struct TRefusedCase {
  const char* Name;
  Word Key;
  TShiftState Shift;
};

class DbComboRefusedTest : public DbComboBoxTest, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(DbComboRefusedTest, ADatasetThatCannotEditRefusesEveryUserPathWithABeep) {
  Data->SetReadOnly(true);
  D.F.Focus("Combo");
  const int beeps = D.F.Beeps();
  D.F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(D.F.Beeps() - beeps, 1);
  EXPECT_EQ(Combo->Text(), "March");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Data->State(), dsBrowse);
  D.F.Tab();
  EXPECT_EQ(D.F.FocusedName(), "Other");
}

INSTANTIATE_TEST_SUITE_P(Table, DbComboRefusedTest,
                         ::testing::Values(TRefusedCase{"Letter", 'J', TShiftState{ssShift}},
                                           TRefusedCase{"Backspace", VK_BACK, {}},
                                           TRefusedCase{"Delete", VK_DELETE, {}},
                                           TRefusedCase{"Down", VK_DOWN, {}},
                                           TRefusedCase{"Up", VK_UP, {}},
                                           TRefusedCase{"AltDown", VK_DOWN, TShiftState{ssAlt}},
                                           TRefusedCase{"F4", VK_F4, {}},
                                           TRefusedCase{"Paste", 'V', TShiftState{ssCtrl}}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbComboBoxTest, AListClickOnADatasetThatCannotEditChangesNothing) {
  D.F.Focus("Combo");
  D.F.Press(VK_F4);
  ASSERT_TRUE(Combo->DroppedDown());
  Data->SetReadOnly(true);
  const int beeps = D.F.Beeps();
  ClickAt(DropDownOf(Combo)->Form(), TPoint{10, 2 * Combo->ItemHeight() + 4});
  Application->ProcessMessages();
  EXPECT_EQ(D.F.Beeps() - beeps, 1);
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "March");
}

struct TReadOnlyKeyCase {
  const char* Name;
  Word Key;
  TShiftState Shift;
};

class DbComboReadOnlyTest : public DbComboBoxTest, public ::testing::WithParamInterface<TReadOnlyKeyCase> {};

TEST_P(DbComboReadOnlyTest, AReadOnlyComboBeepsForEveryKeyAndChangesNothing) {
  Combo->SetReadOnly(true);
  EXPECT_FALSE(Combo->TabStop());
  D.F.Focus("Combo");
  const int beeps = D.F.Beeps();
  D.F.Press(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(D.F.Beeps() - beeps, 1);
  EXPECT_EQ(Combo->Text(), "March");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Data->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Table, DbComboReadOnlyTest,
                         ::testing::Values(TReadOnlyKeyCase{"Letter", 'M', TShiftState{ssShift}},
                                           TReadOnlyKeyCase{"Backspace", VK_BACK, {}},
                                           TReadOnlyKeyCase{"Esc", VK_ESCAPE, {}},
                                           TReadOnlyKeyCase{"Down", VK_DOWN, {}},
                                           TReadOnlyKeyCase{"F4", VK_F4, {}}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DbComboBoxTest, EnterAsTabStillMovesOnFromAReadOnlyCombo) {
  qor::QOREnterAsTab = true;
  Combo->SetReadOnly(true);
  D.F.Focus("Combo");
  D.F.Press(VK_RETURN);
  EXPECT_EQ(D.F.FocusedName(), "Other");
}

TEST_F(DbComboBoxTest, ListRowsTakeTheListColoursByState) {
  Combo->SetColorList(clYellow);
  Combo->SetColorFontList(clNavy);
  Combo->SetColorHighlight(clRed);
  Combo->SetColorFontHighlight(clWhite);
  D.F.Focus("Combo");
  D.F.Press(VK_F4);
  D.F.ClearPaint();
  RenderWindow(DropDownOf(Combo)->Form());
  std::map<std::string, TColor> textColour;
  for (const TPaintOp& op : D.F.Paint().Ops())
    if (op.Kind == TPaintOpKind::Text) textColour[op.Text] = op.Color;
  EXPECT_EQ(textColour["January"], ColorToRGB(clNavy));
  EXPECT_EQ(textColour["March"], ColorToRGB(clWhite));   // the selected row
  bool yellowRow = false, redRow = false;
  for (const TPaintOp& op : D.F.Paint().Ops()) {
    if (op.Kind != TPaintOpKind::FillRect) continue;
    yellowRow = yellowRow || op.Color == ColorToRGB(clYellow);
    redRow = redRow || op.Color == ColorToRGB(clRed);
  }
  EXPECT_TRUE(yellowRow);
  EXPECT_TRUE(redRow);
}

} // namespace
