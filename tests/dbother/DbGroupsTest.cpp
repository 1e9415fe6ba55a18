// The data-aware radio and check groups on a form over an in-memory dataset: values and captions,
// a text that matches no button kept and written back unchanged, DataIsIndex (out of range, not a
// number, -1 for no selection, a wrong field type when the dataset opens), re-reading on Items and
// Values, null, required fields, read-only and the tab order, Esc, the check group's bits and a
// value that is not an integer, a refused update with a group without buttons, and form files.
#include "dbother/DbGroupCtrls.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class DbRadioGroupTest : public ::testing::Test {
protected:
  DbRadioGroupTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("colour", ftString, 10);
    Data->FieldDefs()->Add("idx", ftInteger);
    Data->FieldDefs()->Add("word", ftString, 10);
    Data->LoadFromCSVText("colour,idx,word\nG,5,x\nPurple,1,y\n,,z\n");
    Colour = D.Bind<TQORDbRadioGroup>("Colour", "colour");
    Colour->SetHeight(90);
    Colour->Items()->SetText("Red\nGreen\nBlue");
    Colour->Values()->SetText("R\nG\nB");
    Index = D.Bind<TQORDbRadioGroup>("Index", "idx");
    Index->SetHeight(90);
    Index->SetDataIsIndex(true);
    Index->Items()->SetText("Red\nGreen\nBlue");
    Index->Values()->SetText("R\nG\nB");
    F.PropagateExceptions(true);
    D.Start();
  }
  void Choose(TQORButtonGroup* G, int I) { ClickAt(F.Form(), CenterInForm(G->Button(I))); }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbRadioGroup *Colour = nullptr, *Index = nullptr;
};

TEST_F(DbRadioGroupTest, AValueSelectsItsButtonAndChoosingWritesTheButtonsValue) {
  EXPECT_EQ(Colour->ItemIndex(), 1);
  EXPECT_EQ(Data->State(), dsBrowse);
  Choose(Colour, 2);
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(Colour->Value(), "B");
  F.Tab();
  EXPECT_EQ(D.FieldOf("colour")->AsString(), "B");
}

TEST_F(DbRadioGroupTest, AnEmptyValuesEntryMakesTheCaptionTheValue) {
  auto values = std::make_unique<TStringList>();
  values->SetText("R\n\nB");
  Colour->SetValues(values.get());
  EXPECT_EQ(Colour->ItemIndex(), -1) << "G is nobody's value now";
  Choose(Colour, 1);
  F.Tab();
  EXPECT_EQ(D.FieldOf("colour")->AsString(), "Green");
}

TEST_F(DbRadioGroupTest, ATextThatMatchesNoButtonIsKeptAndWrittenBackUnchanged) {
  Data->Next();
  EXPECT_EQ(Colour->ItemIndex(), -1);
  EXPECT_EQ(Colour->Value(), "Purple");
  Data->Edit();
  Data->Post();
  EXPECT_EQ(D.FieldOf("colour")->AsString(), "Purple");
}

TEST_F(DbRadioGroupTest, AnIndexOutOfRangeSelectsNothingAndNoSelectionWritesMinusOne) {
  EXPECT_EQ(Index->ItemIndex(), -1) << "5 with three items";
  Data->Next();
  EXPECT_EQ(Index->ItemIndex(), 1);
  EXPECT_EQ(Index->Value(), "G");
  Index->SetItemIndex(-1);
  Data->Post();
  EXPECT_EQ(D.FieldOf("idx")->AsInteger(), -1);
}

TEST_F(DbRadioGroupTest, SettingValuesOrItemsReReadsTheFieldAndDataIsIndexAloneDoesNot) {
  auto values = std::make_unique<TStringList>();
  values->SetText("G\nR\nB");
  Colour->SetValues(values.get());
  EXPECT_EQ(Colour->ItemIndex(), 0);
  Colour->SetDataIsIndex(true);
  EXPECT_EQ(Colour->ItemIndex(), 0);
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbRadioGroupTest, ANullFieldSelectsNothingWithoutEditing) {
  Data->Last();
  EXPECT_EQ(Colour->ItemIndex(), -1);
  EXPECT_EQ(Index->ItemIndex(), -1);
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbRadioGroupTest, ReadOnlyTakesTheButtonsOutOfTheTabOrderForGood) {
  QORNoTabStopOnReadOnly = true;
  Colour->SetReadOnly(true);
  for (int i = 0; i < Colour->ButtonCount(); ++i) EXPECT_FALSE(Colour->Button(i)->TabStop());
  EXPECT_FALSE(Colour->TabStop());
  Choose(Colour, 0);
  EXPECT_EQ(Colour->ItemIndex(), 1) << "a read-only group refuses the choice";
  EXPECT_GE(F.Beeps(), 1);
  Colour->SetReadOnly(false);
  EXPECT_TRUE(Colour->TabStop());
  EXPECT_FALSE(Colour->Button(0)->TabStop()) << "the buttons stay out";
}

TEST_F(DbRadioGroupTest, EscRestoresTheFieldAndDropsTheChange) {
  Choose(Colour, 0);
  ASSERT_EQ(Colour->ItemIndex(), 0);
  F.Press(VK_ESCAPE);
  EXPECT_EQ(Colour->ItemIndex(), 1);
  F.Tab();
  EXPECT_EQ(D.FieldOf("colour")->AsString(), "G");
}

TEST(DbRadioGroupIndexType, DataIsIndexOnATextFieldRaisesWhenTheDatasetOpens) {
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("word", ftString, 10);
  auto* g = D.Bind<TQORDbRadioGroup>("G", "word");
  g->SetDataIsIndex(true);
  EXPECT_THROW(D.Data->Open(), EInvalidFieldType);
}

TEST(DbRadioGroupIndexType, AnIndexThatIsNotANumberSelectsNothingAndRaisesNothing) {
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("n", ftInteger);
  D.Data->FieldDefs()->Add("t", ftString, 10);
  D.Data->LoadFromCSVText("n,t\n1,abc\n");
  auto* g = D.Bind<TQORDbRadioGroup>("G", "n");
  g->Items()->SetText("A\nB");
  g->SetDataIsIndex(true);
  D.Start();
  EXPECT_EQ(g->ItemIndex(), 1);
  g->SetDataIsIndex(false);
  g->SetDataField("t");  // a text field read as an index below
  g->SetDataIsIndex(true);
  EXPECT_NO_THROW(g->DataChange(nullptr));
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_EQ(D.Data->State(), dsBrowse);
}

class DbCheckGroupTest : public ::testing::Test {
protected:
  DbCheckGroupTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("flags", ftInteger);
    Data->FieldDefs()->Add("text", ftString, 10);
    Data->LoadFromCSVText("flags,text\n5,7\n,abc\n");
    Flags = D.Bind<TQORDbCheckGroup>("Flags", "flags");
    Flags->SetHeight(90);
    Flags->Items()->SetText("A\nB\nC");
    F.Add<TEdit>("After");
    F.PropagateExceptions(true);
    D.Start();
  }
  TCheckBoxState BoxState(int I) const { return dynamic_cast<TQORCustomCheckBox*>(Flags->Button(I))->State(); }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbCheckGroup* Flags = nullptr;
};

TEST_F(DbCheckGroupTest, TheBitsShowOnTheBoxesAndAToggleIsWrittenOnLeaving) {
  EXPECT_EQ(BoxState(0), cbChecked);
  EXPECT_EQ(BoxState(1), cbUnchecked);
  EXPECT_EQ(BoxState(2), cbChecked);
  Flags->Button(1)->SetFocus();
  F.Press(VK_SPACE);
  EXPECT_EQ(Flags->Value(), 7);
  EXPECT_EQ(D.FieldOf("flags")->AsInteger(), 5);
  F.Focus("After");
  EXPECT_EQ(D.FieldOf("flags")->AsInteger(), 7);
}

TEST_F(DbCheckGroupTest, ANullFieldShowsNullWithoutEditing) {
  Data->Next();
  EXPECT_TRUE(Flags->Null());
  EXPECT_EQ(BoxState(0), cbGrayed);
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbCheckGroupTest, AValueThatIsNotAnIntegerShowsNullRaisesNothingAndWritesNothing) {
  Flags->SetDataField("text");
  Data->Next();
  EXPECT_NO_THROW(Flags->DataChange(nullptr));
  EXPECT_TRUE(Flags->Null());
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_EQ(D.FieldOf("text")->AsString(), "abc");
}

TEST_F(DbCheckGroupTest, AValueSetInCodeWhileBrowsingIsWritten) {
  Flags->SetValue(2);
  Data->Post();
  EXPECT_EQ(D.FieldOf("flags")->AsInteger(), 2);
}

TEST(DbGroupExit, AGroupWithoutButtonsKeepsTheFocusAfterTheSecondFailure) {
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("flags", ftInteger);
  D.Data->LoadFromCSVText("flags\n1\n");
  auto* g = D.Bind<TQORDbCheckGroup>("G", "flags");
  g->SetTabStop(true);
  D.F.Add<TQORDbCheckGroup>("Other")->SetTabStop(true);
  D.F.PropagateExceptions(true);
  D.Start();
  int attempts = 0;
  D.FieldOf("flags")->SetOnValidate([&](TField*) {
    ++attempts;
    throw EDatabaseError("refused");
  });
  D.F.Focus("G");
  g->SetValue(3);
  EXPECT_THROW(D.F.Tab(), EDatabaseError);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(D.F.FocusedName(), "G");
}

TEST(DbGroupForms, ValuesItemsAndDataIsIndexComeBackFromTheFormFile) {
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("n", ftInteger);
  auto* g = D.Bind<TQORDbRadioGroup>("G", "n");
  g->Items()->SetText("A\nB");
  g->Values()->SetText("1\n2");
  g->SetDataIsIndex(true);
  const std::string first = WriteComponentText(D.F.Form());
  EXPECT_NE(first.find("DataIsIndex = True"), std::string::npos) << first;
  EXPECT_EQ(first.find("Version"), std::string::npos);
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  root->Free();
}

} // namespace
