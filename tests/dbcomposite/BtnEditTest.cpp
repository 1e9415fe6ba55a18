// The button edit through clicks and Alt+Down: the action runs and the focus comes back into the
// edit, read-only refuses it and keeps the button disabled (also across Enabled), the layout
// follows the size, and the width of 87 survives a form file.
#include "dbcomposite/DbBtnEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;
using namespace qor;

class BtnEditTest : public ::testing::Test {
protected:
  BtnEditTest() {
    DS = new TMemDataSet(F.Form());
    DS->SetName("Data");
    DS->FieldDefs()->Add("city", ftString, 30);
    DS->LoadFromCSVText("city\nOslo\n");
    Src = new TDataSource(F.Form());
    Src->SetName("Source");
    Src->SetDataSet(DS);
    DS->Open();
    B = F.Add<TQORDbBtnEdit>("B");
    B->SetDataSource(Src);
    B->SetDataField("city");
    B->SetOnBtnClick([this](TObject*) {
      ++Actions;
      F.Focus("Other");  // a handler that moves the focus away, as a dialog would
    });
    F.Add<TEdit>("Other");
    F.Show();
  }
  TControl* Button() const { return B->Controls(1); }
  void ClickButton() {
    MouseDown(F.Form(), CenterInForm(Button()));
    MouseUp(F.Form(), CenterInForm(Button()));
  }
  bool FocusInB() const { return Screen->ActiveControl() && Screen->ActiveControl()->Parent() == B; }

  qortest::TFormFixture F;
  TMemDataSet* DS = nullptr;
  TDataSource* Src = nullptr;
  TQORDbBtnEdit* B = nullptr;
  int Actions = 0;
};

TEST_F(BtnEditTest, ConstructionGeometryAndDefaults) {
  EXPECT_EQ(B->Width(), 92);
  EXPECT_EQ(B->Alignment(), taLeftJustify);
  EXPECT_TRUE(B->FlatBtn());
  EXPECT_TRUE(B->TrimTrailing());
  EXPECT_EQ(Button()->Width(), 21);
  EXPECT_EQ(B->Controls(0)->Width(), 71);
  EXPECT_EQ(B->Text(), "Oslo");
}

TEST_F(BtnEditTest, TheButtonRunsTheActionAndPutsTheFocusBackIntoTheEdit) {
  ClickButton();
  EXPECT_EQ(Actions, 1);
  EXPECT_TRUE(FocusInB());
}

TEST_F(BtnEditTest, AltDownInTheEditRunsTheAction) {
  F.Focus("B");
  F.Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_EQ(Actions, 1);
  EXPECT_TRUE(FocusInB());
}

TEST_F(BtnEditTest, ReadOnlyDisablesTheButtonAndRefusesAltDown) {
  B->SetReadOnly(true);
  EXPECT_FALSE(Button()->Enabled());
  ClickButton();
  F.Focus("B");
  F.Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_EQ(Actions, 0);
  B->SetEnabled(false);
  B->SetEnabled(true);
  EXPECT_TRUE(B->Enabled());
  EXPECT_FALSE(Button()->Enabled()) << "enabling a read-only button edit leaves its button disabled";
  B->SetReadOnly(false);
  EXPECT_TRUE(Button()->Enabled());
}

TEST_F(BtnEditTest, TypedTextReachesTheFieldTrimmed) {
  F.Focus("B");
  F.Press(VK_END);
  F.Type("  ");
  F.Tab();
  if (DS->State() != dsBrowse) DS->Post();
  EXPECT_EQ(DS->FieldByName("city")->AsString(), "Oslo");
  F.Focus("B");
  F.Press(VK_END);
  F.Type("x");
  F.Tab();
  if (DS->State() != dsBrowse) DS->Post();
  EXPECT_EQ(DS->FieldByName("city")->AsString(), "Oslox");
}

TEST_F(BtnEditTest, TheChildrenFollowTheSizeAndClampAtZero) {
  B->SetBounds(B->Left(), B->Top(), 150, 30);
  EXPECT_EQ(B->Controls(0)->Width(), 129);
  EXPECT_EQ(Button()->Left(), 129);
  EXPECT_EQ(Button()->Height(), B->ClientHeight());
  B->SetWidth(10);
  EXPECT_EQ(B->Controls(0)->Width(), 0);
  B->SetWidth(-5);
  EXPECT_EQ(B->Controls(0)->Width(), 0);
}

TEST_F(BtnEditTest, AWidthOf87SurvivesAFormFile) {
  B->SetWidth(87);
  const std::string saved = WriteComponentText(F.Form());
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORDbBtnEdit*>(root->FindComponent("B"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 87);
  root->Free();
}

} // namespace
